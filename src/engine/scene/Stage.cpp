/*
 * Holds the one stage pointer, unowned and null until set() runs.
 */
#include "engine/scene/Stage.h"

namespace engine {

namespace {
Stage* g_stage = nullptr;
}

Stage* Stage::get() { return g_stage; }

void Stage::set(Stage* stage) { g_stage = stage; }

} // namespace engine
