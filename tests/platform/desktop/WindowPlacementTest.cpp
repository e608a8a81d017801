/*
 * Checks that a window's size and fullscreen state survive from one run to the next through the
 * user defaults, and that a kept size is replaced when it doesn't suit the display. The engine's
 * test fixture serves as it is, under a name of its own.
 */
#include "platform/desktop/WindowPlacement.h"

#include "engine/core/UserDefault.h"
#include "support/EngineTest.h"

namespace {

using WindowPlacementTest = testsupport::EngineTest;

TEST_F(WindowPlacementTest, TheSizeAndFullscreenStateComeBackInTheNextRun) {
    EXPECT_EQ(platform::WindowPlacement::load().width, 0) << "nothing kept yet";
    platform::WindowPlacement{700, 900, true}.save();
    engine::UserDefault::setFilePath(engine::UserDefault::getFilePath()); // a new run reads the file again
    const platform::WindowPlacement again = platform::WindowPlacement::load();
    EXPECT_EQ(again.width, 700);
    EXPECT_EQ(again.height, 900);
    EXPECT_TRUE(again.fullscreen);
}

TEST_F(WindowPlacementTest, AKeptSizeIsUsedOnlyWhenItFitsTheDisplay) {
    // Refused sizes are nothing kept (0x0), wider than 1920, taller than 1040 and too small
    // (50x50). Each gets the fallback, whose width is 936 * 640 / 960 = 624.
    const SDL_Rect display{0, 0, 1920, 1040};
    struct Case {
        int width, height, expectedW, expectedH;
    };
    // The fallback is the frame's aspect at 90 % of the usable height: 1040 * 0.9 = 936.
    for (const Case& c : {Case{700, 900, 700, 900}, Case{0, 0, 624, 936}, Case{2000, 900, 624, 936},
                          Case{700, 1100, 624, 936}, Case{50, 50, 624, 936}}) {
        platform::WindowPlacement placement{c.width, c.height, false};
        placement.fitTo(640, 960, display);
        EXPECT_EQ(placement.width, c.expectedW) << c.width << "x" << c.height;
        EXPECT_EQ(placement.height, c.expectedH) << c.width << "x" << c.height;
    }
}

} // namespace
