#pragma once
// What a texture holds, for tests that check the pixels a sprite shows rather than which
// texture object it uses.
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

/// The texture holds the picture file's pixels (premultiplied) over the part it stores, and is
/// a texture of a picture of its size.
inline bool textureHoldsPicture(const engine::Texture2D* texture, const std::string& picture) {
    engine::Image image;
    if (!texture || !image.initWithImageFile(engine::FileUtils::getInstance()->fullPathForFilename(picture)))
        return false;
    image.premultiplyAlpha();
    if (image.getWidth() != texture->getPixelsWide() || image.getHeight() != texture->getPixelsHigh()) return false;
    std::vector<uint8_t> texels;
    if (!engine::readTexturePixels(texture, texels)) return false;
    const engine::Rect& stored = texture->getStoredRect();
    const int sx = int(stored.origin.x), sy = int(stored.origin.y);
    const size_t rowBytes = size_t(stored.size.width) * 4;
    // Texture row 0 is the picture's top row of the stored part.
    for (int y = 0; y < int(stored.size.height); ++y)
        if (std::memcmp(&texels[size_t(y) * rowBytes],
                        image.getData() + (size_t(sy + y) * size_t(image.getWidth()) + size_t(sx)) * 4, rowBytes) != 0)
            return false;
    return true;
}

} // namespace testsupport
