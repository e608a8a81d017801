#include "framework/widgets/KDAdapter.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace kids {
namespace detail {

engine::MenuItem* menuItemForSprite(engine::Sprite* sprite) {
    if (!sprite) {
        return nullptr;
    }
    // A sprite has one parent only: take it off a cell of an earlier layout first.
    if (sprite->getParent()) {
        sprite->removeFromParentAndCleanup(false);
    }
    return engine::MenuItemSprite::create(sprite, nullptr);
}

} // namespace detail
} // namespace kids
