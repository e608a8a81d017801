#include "framework/widgets/KDRectMenu.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace kids {

KDRectMenu* KDRectMenu::create() { return createWithArray({}); }

KDRectMenu* KDRectMenu::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::create<KDRectMenu>(&KDRectMenu::initWithArray, items);
}

int KDRectMenu::alphaAt(engine::MenuItem* item, const engine::Vec2& local) {
    auto* spriteItem = dynamic_cast<engine::MenuItemSprite*>(item);
    auto* normal = spriteItem ? dynamic_cast<engine::Sprite*>(spriteItem->getNormalImage()) : nullptr;
    if (!normal) return -1;
    engine::SpriteFrame* frame = normal->getSpriteFrame();
    engine::Sprite* probe = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!probe) return -1;

    const engine::Size size = normal->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return -1;
    probe->setPosition(size.width * 0.5f, size.height * 0.5f);
    target->clear(0, 0, 0, 0);
    target->drawNode(probe);
    const engine::RefPtr<engine::Image> image = engine::adopt(target->newImage());
    if (!image) return -1;

    // Round halves away from zero, then stay inside the picture: a touch on the
    // right or top edge reads the last column or row.
    const int x = std::clamp(static_cast<int>(std::round(local.x)), 0, width - 1);
    const int y = std::clamp(static_cast<int>(std::round(local.y)), 0, height - 1);
    // The image's row 0 is the top row; y counts from the bottom.
    const int row = image->getHeight() - 1 - y;
    int alpha = -1;
    if (row >= 0 && x < image->getWidth()) {
        alpha = image->getData()[(static_cast<size_t>(row) * image->getWidth() + x) * 4 + 3];
    }
    return alpha;
}

engine::MenuItem* KDRectMenu::getItemForTouch(const engine::Vec2& worldPoint) {
    const std::vector<engine::Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<engine::MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const engine::Vec2 local = item->convertToNodeSpace(worldPoint);
        const engine::Size& size = item->getContentSize();
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(local)) continue;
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
