#pragma once
// Shared by the render and visual-node tests: one headless GL context per process, a frame
// to draw into, pictures written on the fly, and the log lines a test caused.
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/math/Color.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "support/GLTestContext.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

inline std::ostream& operator<<(std::ostream& os, const Color4B& c) {
    return os << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

namespace testing_support {

/// The process's one headless context (shared with every other test of the program).
inline GLContext& glContext() { return testsupport::glContext(); }

/// A folder of pictures made by the test, on the search path.
inline const std::string& pictureFolder() {
    static const testsupport::TempDir made; // removed at exit
    static const std::string folder = [] {
        const std::string path = made.path() + "/";
        FileUtils::getInstance()->addSearchPath(path);
        return path;
    }();
    return folder;
}

/// Writes a PNG picture of w x h where pixel(x, y) (y from the top) comes from `paint`.
inline std::string writePicture(const std::string& name, int w, int h,
                                const std::function<Color4B(int x, int y)>& paint) {
    Image image;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    image.initWithRawData(pixels.data(), w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, paint(x, y));
    const std::string path = pictureFolder() + name;
    EXPECT_TRUE(image.saveToFile(path, false)) << path;
    FileUtils::getInstance()->purgeCachedEntries();
    return name;
}

inline std::string writeSolidPicture(const std::string& name, int w, int h, const Color4B& c) {
    return writePicture(name, w, h, [c](int, int) { return c; });
}

/// Log lines (and assertions) while alive.
using LogCapture = ::testsupport::LogCapture;

/// A renderer drawing into a w x h frame whose world units are its pixels.
class FrameFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override {
        glContext();
        pictureFolder();
        renderer = std::make_unique<Renderer>();
        frame = std::make_unique<FrameTarget>(kWidth, kHeight);
        renderer->setProjection(AffineTransform(2.0f / kWidth, 0, 0, 2.0f / kHeight, -1, -1));
    }
    void TearDown() override {
        // Objects a test made are released here, so a dangling reference shows up in the test.
        AutoreleasePool::getInstance().clear();
        frame.reset();
        renderer.reset();
    }

    /// Clears to `background`, lets `queue` fill the renderer, executes, and reads the frame.
    std::unique_ptr<Image, void (*)(Image*)> drawFrame(const std::function<void(Renderer&)>& queue,
                                                       const Color4F& background = Color4F(0, 0, 0, 1)) {
        frame->bind();
        renderer->clear(background);
        queue(*renderer);
        renderer->render();
        return std::unique_ptr<Image, void (*)(Image*)>(frame->readPixels(), [](Image* i) { i->release(); });
    }

    /// Pixel at world (x, y) of the last frame: y counted upwards like the world.
    static Color4B worldPixel(const Image& image, int x, int y) { return image.getPixel(x, image.getHeight() - 1 - y); }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<FrameTarget> frame;
};

} // namespace testing_support
} // namespace engine
