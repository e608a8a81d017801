/*
 * Builds sprites and picture buttons, reads rectangles and points from texts, and answers
 * questions about where a node lies and how opaque its picture is at a point. The adding calls
 * make their sprite in different ways and pass it to addTo, which accepts null at either end, so a
 * picture that fails to load comes out as null. The text readers share splitAtAny and readInts.
 * Nothing is kept between calls, and failures show as null, false, -1 or a zero value.
 */
#include "framework/util/KDStageHelper.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/launch/Resolution.h"
#include "framework/util/KDUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace kids {

namespace {

// Jumps from one run of delimiter characters to the next, so "10,,20" cut at "," gives "10" and
// "20": an empty place doesn't count, and later values move up. A text of delimiters alone gives
// no parts.
std::vector<std::string> splitAtAny(const std::string& text, const std::string& delimiters) {
    std::vector<std::string> parts;
    size_t begin = text.find_first_not_of(delimiters);
    while (begin != std::string::npos) {
        const size_t end = text.find_first_of(delimiters, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        begin = end == std::string::npos ? end : text.find_first_not_of(delimiters, end);
    }
    return parts;
}

// Writes no more values than there are parts, so the caller must fill the array with its defaults
// first. A number that doesn't fit an int becomes 0; parts beyond `count` are ignored.
void readInts(const std::string& text, const std::string& delimiters, int* values, size_t count) {
    const std::vector<std::string> parts = splitAtAny(text, delimiters);
    for (size_t i = 0; i < count && i < parts.size(); ++i) {
        int value = 0;
        values[i] = detail::readInt(parts[i], value) ? value : 0;
    }
}

// Without a parent the sprite is still returned, and the caller has to add or retain it.
engine::Sprite* addTo(engine::Sprite* sprite, engine::Node* parent, int zOrder, int tag) {
    if (sprite && parent) {
        parent->addChild(sprite, zOrder, tag);
    }
    return sprite;
}

} // namespace

namespace {

/// A button's normal picture and its grey pressed twin; false when the picture doesn't load.
bool buttonPictures(const std::string& fileName, engine::Sprite*& normal, engine::Sprite*& pressed) {
    // Two separate sprites are needed: a node can have one parent only, and the grey tint must not
    // reach the normal picture.
    normal = engine::Sprite::create(fileName);
    pressed = engine::Sprite::create(fileName);
    if (!normal || !pressed) return false;
    pressed->setColor(engine::Color3B::gray());
    return true;
}

} // namespace

engine::MenuItemSprite* KDStageHelper::menuItemSprite(const std::string& fileName) {
    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    if (!buttonPictures(fileName, normal, pressed)) return nullptr;
    return engine::MenuItemSprite::create(normal, pressed, nullptr, nullptr);
}

bool KDStageHelper::setMenuItemPicture(engine::MenuItemSprite* item, const std::string& fileName) {
    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    // Both sprites are made before the item is touched, so a failed load can't leave it with one
    // new and one old picture.
    if (!item || !buttonPictures(fileName, normal, pressed)) return false;
    item->setNormalImage(normal);
    item->setSelectedImage(pressed);
    return true;
}

engine::Sprite* KDStageHelper::AddSprite(const std::string& fileName, engine::Node* parent, int zOrder, int tag) {
    return addTo(engine::Sprite::create(fileName), parent, zOrder, tag);
}

engine::Sprite* KDStageHelper::AddSpriteNoCache(const std::string& fileName, engine::Node* parent, int zOrder,
                                                int tag) {
    return addTo(spriteCreateWithNoCache(fileName), parent, zOrder, tag);
}

engine::Sprite* KDStageHelper::AddSpriteByFrame(const std::string& frameName, engine::Node* parent, int zOrder,
                                                int tag) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().findSpriteFrame(frameName);
    if (!frame) {
        return nullptr;
    }
    return addTo(engine::Sprite::createWithSpriteFrame(frame), parent, zOrder, tag);
}

void KDStageHelper::AddNode(engine::Node* node, engine::Node* parent, const engine::Vec2& position, int zOrder,
                            int tag) {
    if (node && parent) {
        parent->addChild(node, zOrder, tag);
        node->setPosition(position);
    }
}

// The position is accepted to match AddNode's parameters; the node keeps the one it already has.
void KDStageHelper::AddNodeAutoAdapte(engine::Node* node, engine::Node* parent, const engine::Vec2&, int zOrder,
                                      int tag) {
    if (node && parent) {
        parent->addChild(node, zOrder, tag);
    }
}

engine::Sprite* KDStageHelper::spriteCreateWithNoCache(const std::string& fileName) {
    // The path is looked up first so that a missing file gets its own log line. A file that is
    // found but can't be read, or can't become a texture, gives null without a line from here.
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(fileName);
    const engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    engine::Sprite* sprite = nullptr;
    if (!fullPath.empty() && image->initWithImageFile(fullPath)) {
        // The RefPtr holds the new texture until the function returns; after that the sprite's own
        // hold keeps it alive.
        const engine::RefPtr<engine::Texture2D> texture = engine::adopt(new engine::Texture2D());
        if (texture->initWithImage(image)) {
            sprite = engine::Sprite::createWithTexture(texture);
        }
    } else if (fullPath.empty()) {
        engine::log("KDStageHelper: cannot find picture \"%s\"", fileName.c_str());
    }
    return sprite;
}

engine::Sprite* KDStageHelper::getSpriteFromAnimate(engine::Animate* animate, int index) {
    if (!animate || !animate->getAnimation() || index < 0) {
        return nullptr;
    }
    const std::vector<engine::SpriteFrame*>& frames = animate->getAnimation()->getFrames();
    if (static_cast<size_t>(index) >= frames.size()) {
        return nullptr;
    }
    // The frame stays with the animation; each call makes a new sprite over it.
    return engine::Sprite::createWithSpriteFrame(frames[static_cast<size_t>(index)]);
}

engine::Node* KDStageHelper::openCcbNode(const std::string& fileName, const std::string&, engine::Ref*) {
    engine::log("KDStageHelper::openCcbNode: no node-tree reader for \"%s\"", fileName.c_str());
    return nullptr;
}

// "{10,20,30,40}" with the delimiters "{,}" gives x 10, y 20, width 30 and height 40. "5,6" cut at
// "," gives a rectangle of no size at (5,6).
engine::Rect KDStageHelper::stringToRect(const std::string& text, const std::string& delimiters) {
    int values[4] = {0, 0, 0, 0};
    readInts(text, delimiters, values, 4);
    return engine::Rect(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]),
                        static_cast<float>(values[3]));
}

engine::Vec2 KDStageHelper::stringToPoint(const std::string& text, const std::string& delimiters) {
    int values[2] = {0, 0};
    readInts(text, delimiters, values, 2);
    return engine::Vec2(static_cast<float>(values[0]), static_cast<float>(values[1]));
}

engine::Rect KDStageHelper::getNodeRectInWorld(const engine::Node* node) {
    if (!node) {
        return engine::Rect::zero();
    }
    // Only the origin is converted; the size is the node's own content size. A node 100 wide at
    // scale 2 still gives a rectangle 100 wide.
    return engine::Rect(node->convertToWorldSpace(engine::Vec2(0, 0)), node->getContentSize());
}

void KDStageHelper::coverScreen(engine::Node* background) {
    if (!background) return;
    const engine::Size own = background->getContentSize();
    if (own.width <= 0 || own.height <= 0) return;
    const engine::Size screen = CFSize(SCREEN_SIZE);
    // The larger ratio covers both sides: a 960 x 640 picture on a 1280 x 640 screen needs
    // max(1.33, 1) = 1.33. The content size leaves out the node's scale, so the result is compared
    // with the present scale rather than multiplied by it. Sizes of zero were turned away above
    // because they divide here.
    const float needed = std::max(screen.width / own.width, screen.height / own.height);
    if (needed > background->getScale()) background->setScale(needed);
}

bool KDStageHelper::isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint) {
    // The null test comes first, so the zero rectangle that getNodeRectInWorld gives for null is
    // never asked about the point.
    return node && getNodeRectInWorld(node).containsPoint(worldPoint);
}

// In the node's own coordinates, without its position or scale; (0,0) for null.
engine::Vec2 KDStageHelper::getNodeCenterLocal(const engine::Node* node) {
    if (!node) {
        return engine::Vec2();
    }
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// --- pixels ---

int KDStageHelper::alphaAt(const engine::Sprite* sprite, const engine::Vec2& local) {
    // A second sprite over the same frame is drawn instead of the given one, so the shown sprite
    // keeps its parent and position, and its scale, tint and opacity don't affect the answer.
    engine::SpriteFrame* frame = sprite ? sprite->getSpriteFrame() : nullptr;
    engine::Sprite* probe = frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
    if (!probe) return -1;

    const engine::Size size = sprite->getContentSize();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    // A side shorter than one pixel was cut to 0 above and can't be drawn.
    if (width <= 0 || height <= 0) return -1;
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) return -1;
    probe->setPosition(size.width * 0.5f, size.height * 0.5f);
    // Starts fully transparent, so places the picture doesn't cover read as alpha 0.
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
    // Stays -1 when the image read back is smaller than the sprite's size led to expect.
    int alpha = -1;
    if (row >= 0 && x < image->getWidth()) {
        // Four bytes a pixel, alpha last. In a 100 x 50 image the point (10.4, 0) is column 10 of
        // row 49, so the byte read is (49 * 100 + 10) * 4 + 3 = 19643.
        alpha = image->getData()[(static_cast<size_t>(row) * image->getWidth() + x) * 4 + 3];
    }
    return alpha;
}

} // namespace kids
