/*
 * Finds the menu item under a touch by picture rather than by rectangle. Children are tried from
 * last to first; the first visible, enabled item that holds the point and is opaque there wins,
 * and the alpha read by alphaAt decides between overlapping items.
 */
#include "framework/widgets/KDRectMenu.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/util/KDStageHelper.h"

namespace kids {

KDRectMenu* KDRectMenu::create() { return createWithArray({}); }

KDRectMenu* KDRectMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::create<KDRectMenu>(&KDRectMenu::initWithArray, items);
}

int KDRectMenu::alphaAt(engine::MenuItem* item, const engine::Vec2& local) {
    auto* spriteItem = dynamic_cast<engine::MenuItemSprite*>(item);
    auto* normal = spriteItem ? dynamic_cast<engine::Sprite*>(spriteItem->getNormalImage()) : nullptr;
    return normal ? KDStageHelper::alphaAt(normal, local) : -1;
}

engine::MenuItem* KDRectMenu::getItemForTouch(const engine::Vec2& worldPoint) {
    const std::vector<engine::Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<engine::MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const engine::Vec2 local = item->convertToNodeSpace(worldPoint);
        const engine::Size& size = item->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) continue;
        // A result of exactly 10 still counts as transparent, 11 does not. A transparent hit falls
        // through to the item beneath, and null means that no child took the point.
        const int alpha = alphaAt(item, local);
        if (alpha < 0) {
            // Nothing to read back (no renderer, or not a picture item): the rectangle decides.
            return item;
        }
        if (alpha > kAlphaThreshold) return item;
    }
    return nullptr;
}

} // namespace kids
