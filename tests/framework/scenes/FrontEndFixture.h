#pragma once
// FrontEndFixture: EngineTest plus what the front-end layers need: the GL
// context and a renderer (textures, read-back), a resource folder of the test's
// own where small pictures are written on demand, a font for the labels, and the
// screen set up the way the launch delegate sets it.
#include "support/EngineTest.h"
#include "support/GLTestContext.h"

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "framework/launch/Resolution.h"

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace testsupport {

class FrontEndFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        glContext();
        m_renderer = std::make_unique<engine::Renderer>();
        engine::TextureCache::getInstance().removeAllTextures();
        m_resources = tempDir() + "res/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->reset();
        files->createDirectory(m_resources);
        files->setDefaultResourceRootPath(m_resources);
        files->setWritablePath(tempDir());
        setScreen(640, 960);
    }

    void TearDown() override {
        engine::Director::getInstance()->reset();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance()->reset();
        kids::applyResolution(kids::computeResolution({640, 960}, {640, 960}, false, 0, 0));
        m_renderer.reset();
        EngineTest::TearDown();
    }

    /// A device frame in pixels: the resolution values and the view as the launch sets them.
    void setScreen(float frameWidth, float frameHeight) {
        const kids::ResolutionValues values =
            kids::computeResolution({frameWidth, frameHeight}, {640, 960}, false, 0, 0);
        kids::applyResolution(values);
        engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
        view->setFrameSize(frameWidth, frameHeight);
        view->setDesignResolutionSize(values.viewDesignSize.width, values.viewDesignSize.height,
                                      engine::ResolutionPolicy::NoBorder);
    }

    /// Writes a PNG into the resource folder; pixel(x, y) with y counted from the bottom row.
    void writePicture(const std::string& name, int width, int height,
                      const std::function<engine::Color4B(int x, int y)>& pixel) {
        engine::Image image;
        std::string rgba(static_cast<size_t>(width * height * 4), '\0');
        image.initWithRawData(reinterpret_cast<const uint8_t*>(rgba.data()), width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.setPixel(x, height - 1 - y, pixel(x, y));
        }
        const std::string path = m_resources + name;
        engine::FileUtils::getInstance()->createDirectory(path.substr(0, path.find_last_of('/')));
        ASSERT_TRUE(image.saveToFile(path, false)) << path;
    }
    void writePicture(const std::string& name, int width, int height,
                      engine::Color4B colour = engine::Color4B(200, 120, 90, 255)) {
        writePicture(name, width, height, [colour](int, int) { return colour; });
    }

    /// The labels' font, copied from the system's DejaVu Sans.
    void installFont() {
        engine::FileUtils::getInstance()->createDirectory(m_resources + "fonts");
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::ofstream out(m_resources + "fonts/Marker Felt.ttf", std::ios::binary);
        out << in.rdbuf();
    }

    const std::string& resourceDir() const { return m_resources; }

private:
    std::unique_ptr<engine::Renderer> m_renderer;
    std::string m_resources;
};

} // namespace testsupport
