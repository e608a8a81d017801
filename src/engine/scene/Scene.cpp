/*
 * Builds a tree's root node sized from the stage, so Stage::set() must have run before a scene is
 * created.
 */
#include "engine/scene/Scene.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Stage.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Stage::get()->getWinSize());
    return true;
}

} // namespace engine
