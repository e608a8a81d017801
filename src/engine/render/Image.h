#pragma once
#include "engine/base/Ref.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A picture in memory: 8-bit RGBA, 4 bytes per pixel, rows in image order
/// (row 0 is the TOP row), no padding between rows.
///
/// Reference counted like every engine object, but also usable on the stack.
class Image : public Ref {
public:
    Image() = default;

    // --- loading ---
    /// Loads a PNG or a JPEG (recognised by its bytes, not its name). False (and one log line) on failure;
    /// the image is left empty then.
    bool initWithImageFile(const std::string& fullPath);
    /// Refuses, before any pixel buffer is made, a picture larger than the GL's maximum
    /// texture size or the engine's pixel budget.
    bool initWithImageData(const uint8_t* bytes, size_t length);
    /// A JPEG decoded straight to a smaller size (libjpeg's scaled decoding, in eighths): the
    /// smallest step that still fills the picture's fit into a box of boxWidth x boxHeight,
    /// never larger than the picture. Anything else than a JPEG is refused; so is a declared
    /// size initWithImageData refuses.
    bool initWithJpegDataScaled(const uint8_t* bytes, size_t length, int boxWidth, int boxHeight);
    /// Why the last initWithImageData failed, as a phrase ("not a PNG or JPEG picture I
    /// can decode", "a 16384x16384 picture, larger than ..."); empty after a success.
    const std::string& getLoadError() const { return m_loadError; }
    /// Copies width*height*4 bytes of RGBA. `premultiplied` says whether colours are already multiplied by alpha.
    bool initWithRawData(const uint8_t* rgba, int width, int height, bool premultiplied = false);
    /// The same, taking `rgba` (width × height × 4 bytes) over without a copy.
    bool initWithRawData(std::vector<uint8_t>&& rgba, int width, int height, bool premultiplied = false);

    // --- saving ---
    /// PNG keeps alpha; JPEG writes colour only (alpha dropped). Written through FileUtils (atomically);
    /// false (and one log line) when it can't be written.
    bool saveToFile(const std::string& path, bool asJpeg) const;
    /// The encoded file bytes (PNG, or JPEG without alpha). False for an empty image.
    bool encode(bool asJpeg, std::vector<uint8_t>& out) const;
    /// Chooses JPEG for ".jpg"/".jpeg" names, PNG otherwise.
    bool saveToFile(const std::string& path) const;

    // --- pixels ---
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool isEmpty() const { return m_data.empty(); }
    const uint8_t* getData() const { return m_data.data(); }
    uint8_t* getData() { return m_data.data(); }
    size_t getDataLen() const { return m_data.size(); }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }
    /// (x, y) with y counted from the top row; out-of-range gives transparent black.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& c);

    /// Multiplies colours by alpha in place (no-op when already done).
    void premultiplyAlpha();
    /// Reverses the row order.
    void flipVertically();

private:
    bool loadPng(const uint8_t* bytes, size_t length);
    /// boxWidth/boxHeight 0: full size.
    bool loadJpeg(const uint8_t* bytes, size_t length, int boxWidth = 0, int boxHeight = 0);
    /// False (and the reason kept) for a declared size the engine will not decode.
    bool sizeAllowed(uint64_t width, uint64_t height);

    int m_width = 0;
    int m_height = 0;
    bool m_premultiplied = false;
    std::vector<uint8_t> m_data;
    std::string m_loadError;
};

} // namespace engine
