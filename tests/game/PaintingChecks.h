#pragma once
// PaintingChecks: read-backs of a painting layer's canvas, for the fixtures and
// tests that paint with real touches. A fixture inherits it beside its own base.
#include "engine/math/Vec2.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "framework/painting/KDScribbleNode.h"

#include <cstddef>

namespace testsupport {

class PaintingChecks {
protected:
    /// Pixels of the canvas that show paint; -1 without a layer or a read-back.
    static long colouredPixels(kids::KDScribbleNode* layer) {
        engine::Image* image = layer ? layer->getRender()->newImage() : nullptr;
        if (!image) return -1;
        const long n = kids::detail::countColouredPixels(image->getData(),
                                                         static_cast<size_t>(image->getWidth()) * image->getHeight());
        image->release();
        return n;
    }
    /// The canvas alpha under a world point, -1 outside the canvas.
    static int alphaAt(kids::KDScribbleNode* layer, const engine::Vec2& world) {
        engine::Image* image = layer ? layer->getRender()->newImage() : nullptr;
        if (!image) return -1;
        const engine::Vec2 local = layer->convertToNodeSpace(world);
        const int x = static_cast<int>(local.x), y = image->getHeight() - 1 - static_cast<int>(local.y);
        int a = -1;
        if (x >= 0 && y >= 0 && x < image->getWidth() && y < image->getHeight()) a = image->getPixel(x, y).a;
        image->release();
        return a;
    }
};

} // namespace testsupport
