#pragma once
// KDStageHelper: picture buttons and small node chores.
//
//   --- buttons ---  menuItemSprite, setMenuItemPicture
//   --- adding ---   AddSprite, AddSpriteNoCache, AddSpriteByFrame, AddNode, AddNodeAutoAdapte
//   --- making ---   spriteCreateWithNoCache, getSpriteFromAnimate, openCcbNode
//   --- texts ---    stringToRect, stringToPoint
//   --- geometry --- isPointInNode, getNodeRectInWorld, getNodeCenterLocal, coverScreen
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

#include <string>

namespace engine {
class Animate;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
} // namespace engine

namespace kids {

class KDStageHelper {
public:
    // --- buttons ---
    /// An autoreleased picture button whose pressed image is the same picture
    /// tinted grey; no disabled image, no callback. Null when the picture doesn't load.
    static engine::MenuItemSprite* menuItemSprite(const std::string& fileName);
    /// Shows another picture on such a button (normal and grey pressed); false, and the
    /// button left as it was, when the picture doesn't load.
    static bool setMenuItemPicture(engine::MenuItemSprite* item, const std::string& fileName);

    // --- adding ---
    /// Each returns the new sprite (null when the picture doesn't load) and adds
    /// it to the parent when there is one.
    static engine::Sprite* AddSprite(const std::string& fileName, engine::Node* parent, int zOrder, int tag);
    static engine::Sprite* AddSpriteNoCache(const std::string& fileName, engine::Node* parent, int zOrder, int tag);
    /// Only frames added to the sprite-frame cache count; null when absent.
    static engine::Sprite* AddSpriteByFrame(const std::string& frameName, engine::Node* parent, int zOrder, int tag);
    /// Adds the node, then sets its position; nothing unless both are given.
    static void AddNode(engine::Node* node, engine::Node* parent, const engine::Vec2& position, int zOrder, int tag);
    /// As AddNode, but the position is not applied.
    static void AddNodeAutoAdapte(engine::Node* node, engine::Node* parent, const engine::Vec2& position, int zOrder,
                                  int tag);

    // --- making ---
    /// A sprite over a texture of its own, kept out of the texture cache.
    static engine::Sprite* spriteCreateWithNoCache(const std::string& fileName);
    /// A sprite of frame `index` of the animation; null for no action or an index out of range.
    static engine::Sprite* getSpriteFromAnimate(engine::Animate* animate, int index);
    /// The engine reads no editor node files: logs one line and gives null.
    static engine::Node* openCcbNode(const std::string& fileName, const std::string& className = "",
                                     engine::Ref* loader = nullptr);

    // --- texts ---
    /// Splits at any of the delimiter characters (empty parts dropped) and reads
    /// up to four whole numbers (x, y, width, height); missing ones are 0.
    static engine::Rect stringToRect(const std::string& text, const std::string& delimiters);
    /// As stringToRect, with two numbers (x, y).
    static engine::Vec2 stringToPoint(const std::string& text, const std::string& delimiters);

    // --- geometry ---
    /// Whether the world point lies in the node's content box placed at its local
    /// origin in world space (scale and rotation are not taken into account).
    static bool isPointInNode(const engine::Node* node, const engine::Vec2& worldPoint);
    static engine::Rect getNodeRectInWorld(const engine::Node* node);
    static engine::Vec2 getNodeCenterLocal(const engine::Node* node);
    /// Grows a background centred on the screen (never shrinks it) until it covers the whole
    /// visible screen: a picture made for the usual shapes then reaches every edge of a
    /// taller or wider one, where it would leave black bands.
    static void coverScreen(engine::Node* background);

    // --- pixels ---
    /// The alpha of the sprite's picture at a point in the sprite's own coordinates
    /// (origin bottom-left), rounded and limited to the picture; -1 when the picture
    /// cannot be read back. Draws the picture off screen: for touches, not for frames.
    static int alphaAt(const engine::Sprite* sprite, const engine::Vec2& localPoint);
};

} // namespace kids
