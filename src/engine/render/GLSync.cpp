/*
 * Waits until the GL has executed the commands already issued.
 */
#include "engine/render/GLSync.h"

#include <GLES2/gl2.h>

namespace engine {

void finishGL() { glFinish(); }

} // namespace engine
