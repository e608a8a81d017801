#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"

#include <string>

namespace engine {

class Texture2D;

/// A rectangle of a texture that a sprite shows. The rectangle is in texture pixels with
/// its origin at the texture image's top-left corner (image order, y downwards).
class SpriteFrame : public Ref {
public:
    /// Autoreleased; null when the texture is null (or the picture does not load: one log line).
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// The whole texture.
    static SpriteFrame* createWithTexture(Texture2D* texture);
    static SpriteFrame* create(const std::string& fileName, const Rect& rect);
    static SpriteFrame* create(const std::string& fileName);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    /// Size of the rectangle in design units.
    Size getOriginalSize() const { return m_rect.size; }
    /// True when both frames show the same rectangle of the same texture.
    bool isSameFrame(const SpriteFrame* other) const;

private:
    SpriteFrame() = default;
    friend struct Creation;
    RefPtr<Texture2D> m_texture;
    Rect m_rect;
};

} // namespace engine
