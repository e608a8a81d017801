#pragma once
// Shared by the painting and pen tests: one GL context and renderer per process, small
// pictures written on the fly, log capture, and canvas read-back helpers.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace painting_test {

/// The test program's GL context (shared with every other test) and a renderer kept to
/// exit. Painting queues into Renderer::getCurrent(), which may be another fixture's
/// renderer on the same context; either executes the same commands.
inline engine::Renderer& renderer() {
    testsupport::glContext();
    static engine::Renderer* shared = new engine::Renderer();
    return *shared;
}

/// The renderer painting code queues into.
inline engine::Renderer& currentRenderer() {
    renderer();
    return *engine::Renderer::getCurrent();
}

/// A folder of its own per process for the pictures tests write.
inline const std::string& pictureFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/salon-painting-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return folder;
}

using PixelFn = std::function<engine::Color4B(int x, int y)>;

/// Writes a PNG of the given size (x from the left, y from the TOP) and returns its full path.
/// Colours are straight (not premultiplied); the texture loader premultiplies.
inline std::string writePicture(const std::string& name, int width, int height, const PixelFn& pixel) {
    engine::Image image;
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = pixel(x, y);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    image.initWithRawData(rgba.data(), width, height, false);
    const std::string path = pictureFolder() + "/" + name;
    EXPECT_TRUE(image.saveToFile(path, false)) << path;
    return path;
}

inline std::string writeSolidPicture(const std::string& name, int width, int height, const engine::Color4B& color) {
    return writePicture(name, width, height, [color](int, int) { return color; });
}

/// The canvas read back: pixel(x, y) with y counted from the BOTTOM, as canvas coordinates go.
class Canvas {
public:
    explicit Canvas(engine::RenderTexture* rt) : m_image(rt->newImage()) {}
    ~Canvas() {
        if (m_image) m_image->release();
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    engine::Color4B at(int x, int y) const { return m_image->getPixel(x, m_image->getHeight() - 1 - y); }
    int width() const { return m_image->getWidth(); }
    int height() const { return m_image->getHeight(); }
    /// Pixels with a non-zero alpha.
    int countVisible() const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += at(x, y).a != 0;
        return n;
    }

private:
    engine::Image* m_image;
};

/// Log lines and assertion messages while alive.
using LogLines = testsupport::LogCapture;

/// Makes the renderer current and drains the autorelease pool after each test.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override { renderer(); }
    void TearDown() override {
        currentRenderer().render();
        engine::AutoreleasePool::getInstance().clear();
    }
};

inline std::string str(const engine::Color4B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

inline bool sameColor(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 0) {
    auto near = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return near(a.r, b.r) && near(a.g, b.g) && near(a.b, b.b) && near(a.a, b.a);
}

} // namespace painting_test
