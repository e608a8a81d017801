#pragma once
#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

/// A nine-slice sprite: the corners of the picture keep their size, the edges stretch
/// along one axis and the centre along both, to fill the content size.
///
/// Rectangles are in picture pixels with the origin at the picture's top-left corner:
/// `rect` is the part of the picture used (zero = all of it), `capInsets` the inner,
/// stretchable rectangle inside `rect` (zero = its middle third).
class Scale9Sprite : public Node {
public:
    /// Autoreleased; null when the picture doesn't load (one log line). The content size
    /// starts as the rectangle's size and the anchor at (0.5, 0.5).
    static Scale9Sprite* create(const std::string& fileName, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& fileName, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& fileName);
    static Scale9Sprite* createWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    bool initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets);
    ~Scale9Sprite() override;

    /// The size the nine slices fill (the same as setContentSize).
    void setPreferredSize(const Size& size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }
    const Rect& getOriginalRect() const { return m_rect; }
    Texture2D* getTexture() const { return m_texture; }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Scale9Sprite() = default;
    friend struct Creation;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    Rect m_capInsets;
    BlendFunc m_blend;
};

} // namespace engine
