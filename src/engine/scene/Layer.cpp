/*
 * Sets up a node that spans the stage's window size and whose position places its bottom-left
 * corner.
 */
#include "engine/scene/Layer.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Stage.h"

namespace engine {

Layer* Layer::create() { return engine::create<Layer>(); }

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Stage::get()->getWinSize());
    return true;
}

} // namespace engine
