#pragma once
// Small pictures written by the test itself (no dependence on generated art), found
// through the search paths like any packaged picture.
#include "engine/files/FileUtils.h"
#include "engine/math/Color.h"
#include "engine/render/Image.h"
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace testsupport {

/// Writes `name` (a PNG of one colour) into `dir`, puts `dir` first in the search paths
/// and returns the name.
inline std::string makePicture(const std::string& dir, const std::string& name, int width, int height,
                               engine::Color4B color = engine::Color4B(255, 255, 255, 255)) {
    glContext();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    engine::Image image;
    EXPECT_TRUE(image.initWithRawData(pixels.data(), width, height, false));
    EXPECT_TRUE(image.saveToFile(dir + name, false));
    engine::FileUtils::getInstance()->addSearchPath(dir, true);
    return name;
}

} // namespace testsupport
