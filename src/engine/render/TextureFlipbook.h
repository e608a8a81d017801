#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

/// Pictures of one size shown in turn in one texture: the first is stored (its transparent
/// margin trimmed to what any of them needs), each next one only as the rectangles where it
/// differs from the one before, written over it when its turn comes. For animations of large,
/// mostly alike pictures (hair that moves): they hold one picture's texels, not one per frame,
/// and draw exactly what the pictures hold.
class TextureFlipbook : public Ref {
public:
    /// Autoreleased, showing the first picture; null (with a log line) when a picture does not
    /// load or differs in size from the first.
    static TextureFlipbook* create(const std::vector<std::string>& fileNames);

    Texture2D* getTexture() const { return m_texture; }
    size_t getFrameCount() const { return m_patches.size(); }
    size_t getFrame() const { return m_frame; }
    /// Writes frame `index` (modulo the count) into the texture: the changes of every frame
    /// after the shown one up to it.
    void showFrame(size_t index);
    /// Bytes kept for the changes between frames, beside the texture's own.
    size_t getPatchBytes() const;

private:
    TextureFlipbook() = default;
    friend struct Creation;

    /// Pixels of the next picture over a rectangle of the one before, in picture pixels.
    struct Patch {
        Rect rect;
        std::vector<uint8_t> rgba; ///< premultiplied, rows from the top
    };

    /// The rectangles, one per run of changed cells along a row of cells, of the pixels that
    /// differ between two pictures of one size, with the second one's pixels.
    static std::vector<Patch> changesBetween(const Image& from, const Image& to);

    RefPtr<Texture2D> m_texture;
    /// Frame i's patches turn frame i - 1 (the last, for the first) into frame i.
    std::vector<std::vector<Patch>> m_patches;
    size_t m_frame = 0;
};

} // namespace engine
