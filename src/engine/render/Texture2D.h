#pragma once
#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/render/GLHelpers.h"

#include <cstdint>
#include <vector>

namespace engine {

class Image;

/// A GL texture of 8 bits a channel with premultiplied colours, given as RGBA pixels (stored
/// as BGRA where the GL prefers that: GLLimits::bgraTextures). Its v = 0 row is the image's top row
/// (render-target textures are the exception: their v = 0 is the bottom; their sprite flips).
///
/// A trimmed texture keeps only the picture's visible bounding box (plus a transparent
/// border of one pixel, so that smooth sampling at its edge reads what the whole picture
/// would) in GL. Its sizes stay the whole picture's; getStoredRect() says which part is
/// stored, and drawing code maps picture coordinates into it.
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    /// Uploads the image, premultiplying a copy when the image is not premultiplied.
    bool initWithImage(const Image* image);
    /// The same, but stores only the visible bounding box (see the class comment).
    bool initWithImageTrimmed(const Image* image);
    /// The same, storing `stored` (picture pixels from the top-left, cut to the picture), which
    /// must hold every visible pixel of the image: for pixels written over later that reach
    /// beyond the image's own box (TextureFlipbook).
    bool initWithImageStoring(const Image* image, const Rect& stored);
    /// The part of a picture initWithImageTrimmed stores.
    static Rect storedBoundsOf(const Image& image);
    /// Uploads width*height RGBA pixels (null leaves them undefined, as a render target wants).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    /// Replaces pixels of a region, in picture pixels, within the stored part; data rows go
    /// upwards in texture rows from `y`. The texture is drawn whole and blended from then on.
    bool updateWithData(const uint8_t* rgba, int x, int y, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// Size in design units (one pixel per unit).
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    /// The part of the picture that is in GL, in picture pixels from the top-left corner.
    const Rect& getStoredRect() const { return m_stored; }
    bool isTrimmed() const {
        return m_stored.size.width < static_cast<float>(m_width) || m_stored.size.height < static_cast<float>(m_height);
    }
    /// Where pixels other than transparent black may be, in picture pixels from the top-left
    /// (for a render target: from its bottom row); outside it the texture is transparent for
    /// sure and need not be drawn. A trimmed picture's stored part; a render target's own
    /// record of what was drawn into it; otherwise the whole picture.
    const Rect& getVisibleRect() const { return m_visible; }
    void setVisibleRect(const Rect& rect) { m_visible = rect; }
    /// Every stored pixel is fully opaque: the texture can be drawn without blending.
    bool isOpaque() const { return m_opaque; }
    /// Rows of a large picture cut where it is transparent for sure: rectangles in picture
    /// pixels, made of 32-pixel cells that hold (or are within one pixel of) a visible pixel,
    /// so smooth sampling outside them reads only transparent black. Empty when the stored
    /// part is small or mostly visible: then it is drawn whole.
    const std::vector<Rect>& getVisibleParts() const { return m_visibleParts; }
    /// A rectangle of the stored texture, in its texels from the top-left, where every texel
    /// is fully opaque (found in blocks of eight, so a little smaller than the largest such
    /// rectangle), for pictures loaded from an image; empty when there is none or the texture
    /// was filled otherwise. What a later draw covers with it need not be drawn.
    const Rect& getOpaqueBox() const { return m_opaqueBox; }
    /// Bytes of every texture alive (render targets included), for memory figures.
    static size_t getResidentBytes();
    uint32_t getName() const { return m_name; }
    bool hasPremultipliedAlpha() const { return true; }

    // --- filtering ---
    /// Smooth (linear) sampling, the default.
    void setAntiAliasTexParameters();
    /// Sharp (nearest) sampling.
    void setAliasTexParameters();
    bool isAntiAliased() const { return m_smooth; }

private:
    /// Stores `stored` of the image, or the image's own box when it is null.
    bool initFromImage(const Image* image, const Rect* stored);
    /// `rgba` holds the stored rectangle's premultiplied pixels; width and height are the picture's.
    bool upload(const uint8_t* rgba, int width, int height, const Rect& stored, bool opaque,
                const Rect& opaqueBox = Rect(), std::vector<Rect> visibleParts = {});

    uint32_t m_name = 0;
    int m_width = 0;
    int m_height = 0;
    Rect m_stored;
    Rect m_visible;
    Rect m_opaqueBox;
    std::vector<Rect> m_visibleParts;
    bool m_opaque = false;
    bool m_smooth = true;
    /// How the GL stores the texels, chosen when the texture is made.
    detail::TexelOrder m_order = detail::TexelOrder::Rgba;
};

} // namespace engine
