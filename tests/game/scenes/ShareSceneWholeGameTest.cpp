// The whole game played headless by tests/e2e/whole_game.script, from the loading
// screen to the share screen's photo: the run succeeds and leaves exactly one photo
// in the gallery album, a JPEG of the screen's size.
#include "engine/render/Image.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

TEST(WholeGame, PlayedFromHomeToASavedPhoto) {
    // The test programs run in the build folder, where the salon program is written.
    const fs::path salon = fs::absolute("salon");
    if (!fs::exists(salon)) GTEST_SKIP() << "the salon program is not built in " << fs::current_path();
    const fs::path script = fs::path(__FILE__).parent_path() / ".." / ".." / "e2e" / "whole_game.script";
    ASSERT_TRUE(fs::exists(script)) << script;

    const testsupport::TempDir temp;
    const fs::path work = temp.path();
    fs::create_directories(work / "shots");
    const std::string command = "'" + salon.string() + "' --headless --script '" + script.string() + "' --shots '" +
                                (work / "shots").string() + "' --storage '" + (work / "storage").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    std::vector<fs::path> photos;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(work / "storage" / "Pinwheel", ec)) photos.push_back(entry.path());
    ASSERT_EQ(photos.size(), 1u) << "one photo in the album";
    EXPECT_EQ(photos[0].extension(), ".jpg");
    engine::Image photo;
    ASSERT_TRUE(photo.initWithImageFile(photos[0].string())) << photos[0];
    EXPECT_EQ(photo.getWidth(), 640);
    EXPECT_EQ(photo.getHeight(), 960);
    // A real picture, not a blank: the stroke's green is in it.
    int green = 0;
    for (int y = 0; y < photo.getHeight(); y += 2) {
        for (int x = 0; x < photo.getWidth(); x += 2) {
            const engine::Color4B c = photo.getPixel(x, y);
            if (c.g > 200 && c.r < 60 && c.b < 60) ++green;
        }
    }
    EXPECT_GT(green, 100);
}
