#pragma once
#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

/// Reads a texture's RGBA8 pixels into `out` (resized to width × height × 4 of what GL stores,
/// a trimmed picture's stored part, its storage reused between calls), rows in GL order: row 0
/// is the BOTTOM row of a render target, the top row of a picture's stored part. For scans that do
/// not care about row order (coverage counts), this skips the image copy and flip of
/// RenderTexture::newImage(). Queued drawing is not executed first: render() before.
/// With `redBlueAsStored`, red and blue come as the GL stores them (possibly swapped), for
/// scans that treat the colour channels alike: no swap per pixel.
/// False (and one log line) when the texture cannot be read.
bool readTexturePixels(const Texture2D* texture, std::vector<uint8_t>& out, bool redBlueAsStored = false);

} // namespace engine
