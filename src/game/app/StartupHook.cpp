// The engine's start-up hook: the one application delegate of the process.
#include "engine/core/Application.h"
#include "game/app/SalonLaunchDelegate.h"

namespace engine {

ApplicationDelegate* createApplicationDelegate() { return new SalonLaunchDelegate(); }

} // namespace engine
