#include "engine/render/TextureFlipbook.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

/// Cells compared between frames: small enough that scattered changes (strands of hair) keep
/// little of what did not change, large enough that a frame is a few hundred writes at most.
constexpr int kCell = 16;

/// Decoded and premultiplied, or false with a log line.
bool loadFrame(const std::string& fileName, Image& image) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty() || !image.initWithImageFile(fullPath)) {
        log("TextureFlipbook: cannot load picture \"%s\"", fileName.c_str());
        return false;
    }
    if (!image.hasPremultipliedAlpha()) image.premultiplyAlpha();
    return true;
}

} // namespace

TextureFlipbook* TextureFlipbook::create(const std::vector<std::string>& fileNames) {
    if (fileNames.empty()) {
        log("TextureFlipbook: no pictures");
        return nullptr;
    }
    return engine::create<TextureFlipbook>([&](TextureFlipbook* book) {
        // Two decoded pictures at a time: the one before and the next. The first is decoded
        // again at the end, for the change from the last back to it and for the texture.
        Image pictures[2];
        Image* before = &pictures[0];
        Image* next = &pictures[1];
        if (!loadFrame(fileNames[0], *before)) return false;
        const int width = before->getWidth(), height = before->getHeight();
        Rect stored = Texture2D::storedBoundsOf(*before);
        const size_t count = fileNames.size();
        book->m_patches.resize(count);
        for (size_t i = 1; i <= count; ++i) {
            const std::string& name = fileNames[i % count];
            if (!loadFrame(name, *next)) return false;
            if (next->getWidth() != width || next->getHeight() != height) {
                log("TextureFlipbook: \"%s\" is %dx%d, not %dx%d as \"%s\"", name.c_str(), next->getWidth(),
                    next->getHeight(), width, height, fileNames[0].c_str());
                return false;
            }
            stored = stored.unionWithRect(Texture2D::storedBoundsOf(*next));
            book->m_patches[i % count] = changesBetween(*before, *next);
            std::swap(before, next);
        }
        // `before` is the first picture again.
        book->m_texture = adopt(new Texture2D());
        return book->m_texture->initWithImageStoring(before, stored);
    });
}

std::vector<TextureFlipbook::Patch> TextureFlipbook::changesBetween(const Image& from, const Image& to) {
    const int width = from.getWidth(), height = from.getHeight();
    const uint8_t* a = from.getData();
    const uint8_t* b = to.getData();
    const size_t stride = size_t(width) * 4;
    std::vector<Patch> patches;
    for (int cy = 0; cy < height; cy += kCell) {
        const int rows = std::min(kCell, height - cy);
        // The run of changed cells along this row of cells, as one rectangle of changed pixels.
        int x0 = width, x1 = -1, y0 = height, y1 = -1;
        auto close = [&] {
            if (x1 < 0) return;
            Patch patch;
            patch.rect = Rect(float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1));
            const size_t rowBytes = size_t(x1 - x0 + 1) * 4;
            patch.rgba.resize(rowBytes * size_t(y1 - y0 + 1));
            for (int y = y0; y <= y1; ++y)
                std::memcpy(&patch.rgba[size_t(y - y0) * rowBytes], b + size_t(y) * stride + size_t(x0) * 4, rowBytes);
            patches.push_back(std::move(patch));
            x0 = width, x1 = -1, y0 = height, y1 = -1;
        };
        for (int cx = 0; cx < width; cx += kCell) {
            const int columns = std::min(kCell, width - cx);
            bool changed = false;
            for (int y = cy; y < cy + rows; ++y) {
                const size_t at = size_t(y) * stride + size_t(cx) * 4;
                if (std::memcmp(a + at, b + at, size_t(columns) * 4) == 0) continue;
                // Only the changed pixels' extent: they are visible in one of the two
                // pictures, so inside the part the texture stores.
                for (int x = cx; x < cx + columns; ++x) {
                    if (std::memcmp(a + size_t(y) * stride + size_t(x) * 4, b + size_t(y) * stride + size_t(x) * 4,
                                    4) == 0)
                        continue;
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
                changed = true;
            }
            if (!changed) close();
        }
        close();
    }
    return patches;
}

void TextureFlipbook::showFrame(size_t index) {
    if (!m_texture || m_patches.empty()) return;
    index %= m_patches.size();
    while (m_frame != index) {
        m_frame = (m_frame + 1) % m_patches.size();
        for (const Patch& patch : m_patches[m_frame])
            m_texture->updateWithData(patch.rgba.data(), int(patch.rect.origin.x), int(patch.rect.origin.y),
                                      int(patch.rect.size.width), int(patch.rect.size.height));
    }
}

size_t TextureFlipbook::getPatchBytes() const {
    size_t bytes = 0;
    for (const auto& frame : m_patches)
        for (const Patch& patch : frame) bytes += patch.rgba.size();
    return bytes;
}

} // namespace engine
