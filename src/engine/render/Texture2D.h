#pragma once
#include "engine/base/Ref.h"
#include "engine/math/Size.h"

#include <cstdint>

namespace engine {

class Image;

/// A GL texture in RGBA8 with premultiplied colours. Its v = 0 row is the image's top row
/// (render-target textures are the exception: their v = 0 is the bottom; their sprite flips).
class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;

    /// Uploads the image, premultiplying a copy when the image is not premultiplied.
    bool initWithImage(const Image* image);
    /// Uploads width*height RGBA pixels (null leaves them undefined, as a render target wants).
    bool initWithData(const uint8_t* rgba, int width, int height, bool premultiplied);
    /// Replaces pixels of a region; data rows go upwards in texture rows from `y`.
    bool updateWithData(const uint8_t* rgba, int x, int y, int width, int height);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// Size in design units (one pixel per unit).
    Size getContentSize() const { return Size(static_cast<float>(m_width), static_cast<float>(m_height)); }
    uint32_t getName() const { return m_name; }
    bool hasPremultipliedAlpha() const { return true; }

    // --- filtering ---
    /// Smooth (linear) sampling, the default.
    void setAntiAliasTexParameters();
    /// Sharp (nearest) sampling.
    void setAliasTexParameters();
    bool isAntiAliased() const { return m_smooth; }

private:
    uint32_t m_name = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_smooth = true;
};

} // namespace engine
