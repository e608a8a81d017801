/*
 * Draws a picture as a grid of up to nine quads, so that its corners keep their size while the
 * rest stretches. The create functions lead to initWithTexture, which fixes the used rectangle
 * first and then the cap insets, because the insets are clamped against that rectangle. Nothing
 * about the grid is stored: draw works it out from the current content size, insets and colour on
 * each call, then passes the quads to the renderer together.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/VertexColor.h"

#include <algorithm>

namespace engine {

Scale9Sprite* Scale9Sprite::createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    // The engine:: prefix is needed, since inside the class a plain create would find the member
    // functions of that name.
    return engine::create<Scale9Sprite>(&Scale9Sprite::initWithTexture, texture, rect, capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& rect, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance().addImage(fileName);
    return texture ? createWithTexture(texture, rect, capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    return create(fileName, Rect::zero(), capInsets);
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName) { return create(fileName, Rect::zero(), Rect::zero()); }

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture || !Node::init()) return false;
    // The nine slices are cut in whole-picture coordinates.
    TextureCache::getInstance().makeWhole(texture);
    m_texture = texture;
    const Size textureSize = texture->getContentSize();
    // A rectangle without a positive width and height stands for the whole picture. This must be
    // set before setCapInsets, which measures against it.
    m_rect = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(Vec2(), textureSize);
    setCapInsets(capInsets);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(m_rect.size);
    return true;
}

// Defined here because the header only forward-declares Texture2D, while this file has the full
// type.
Scale9Sprite::~Scale9Sprite() = default;

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    if (capInsets.size.width <= 0 || capInsets.size.height <= 0) {
        // A missing width or height discards the given insets entirely. A 30x60 rectangle gets
        // (10, 20, 10, 20).
        const float w = m_rect.size.width / 3.0f, h = m_rect.size.height / 3.0f;
        m_capInsets = Rect(w, h, w, h);
        return;
    }
    // Keep the inner rectangle inside the used part of the picture.
    const float x = std::clamp(capInsets.origin.x, 0.0f, m_rect.size.width);
    const float y = std::clamp(capInsets.origin.y, 0.0f, m_rect.size.height);
    // The origin is clamped first, so the remaining width can't be negative. With a rectangle 30
    // wide, x = 20 and width 20 give width 10, which leaves no right slice.
    const float w = std::clamp(capInsets.size.width, 0.0f, m_rect.size.width - x);
    const float h = std::clamp(capInsets.size.height, 0.0f, m_rect.size.height - y);
    m_capInsets = Rect(x, y, w, h);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = getContentSize();
    if (!m_texture || size.width <= 0 || size.height <= 0) return;
    // Slice widths in picture pixels: left, centre, right; top, centre, bottom.
    const float left = m_capInsets.origin.x, right = m_rect.size.width - m_capInsets.getMaxX();
    const float top = m_capInsets.origin.y, bottom = m_rect.size.height - m_capInsets.getMaxY();
    // When the box is smaller than the two corners, the corners shrink alike and the centre vanishes.
    const float sx = left + right > size.width ? size.width / (left + right) : 1.0f;
    const float sy = top + bottom > size.height ? size.height / (top + bottom) : 1.0f;
    // With left and right both 20, a width of 100 gives 0, 20, 80, 100. A width of 30 gives sx =
    // 0.75 and 0, 15, 15, 30, so the centre column is empty.
    const float xs[4] = {0, left * sx, size.width - right * sx, size.width};
    const float ys[4] = {0, bottom * sy, size.height - top * sy, size.height}; // upwards
    const float tw = static_cast<float>(m_texture->getPixelsWide()),
                th = static_cast<float>(m_texture->getPixelsHigh());
    // Uses the unscaled slice widths: a shrunken corner still shows its whole part of the picture,
    // only smaller.
    const float us[4] = {m_rect.getMinX() / tw, (m_rect.getMinX() + left) / tw, (m_rect.getMaxX() - right) / tw,
                         m_rect.getMaxX() / tw};
    // Texture rows go downwards: the picture's bottom row has the largest v.
    const float vs[4] = {m_rect.getMaxY() / th, (m_rect.getMaxY() - bottom) / th, (m_rect.getMinY() + top) / th,
                         m_rect.getMinY() / th};
    const Color4B color = detail::premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    // Room for the full grid; n counts the quads really filled, and only those are passed on.
    Quad quads[9];
    int n = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Skips slices without area, as when the insets touch an edge or the centre has
            // vanished. Using <= also catches edges that rounding has made cross.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            Quad& q = quads[n++];
            // Each corner is transformed separately, so rotation and skew in nodeToWorld reach the
            // slices.
            q.bottomLeft.position = nodeToWorld.apply(Vec2(xs[col], ys[row]));
            q.bottomRight.position = nodeToWorld.apply(Vec2(xs[col + 1], ys[row]));
            q.topLeft.position = nodeToWorld.apply(Vec2(xs[col], ys[row + 1]));
            q.topRight.position = nodeToWorld.apply(Vec2(xs[col + 1], ys[row + 1]));
            q.bottomLeft.u = q.topLeft.u = us[col];
            q.bottomRight.u = q.topRight.u = us[col + 1];
            // Row 0 is the bottom in both ys and vs, so the same index pairs a position with its
            // part of the picture.
            q.bottomLeft.v = q.bottomRight.v = vs[row];
            q.topLeft.v = q.topRight.v = vs[row + 1];
            q.topLeft.color = q.bottomLeft.color = q.topRight.color = q.bottomRight.color = color;
        }
    }
    renderer.addQuads(m_texture, nullptr, m_blend, quads, static_cast<size_t>(n));
}

} // namespace engine
