/*
 * Checks that a frame size is accepted only if it is within all the GL size limits, and that a
 * refusal gives the limit and the frame's size.
 */
#include "engine/render/GLLimits.h"

#include <gtest/gtest.h>

namespace {

TEST(GLLimits, AFrameMustFitTheTextureRenderbufferAndViewportMaxima) {
    engine::GLLimits limits;
    limits.maxTextureSize = 8192;
    limits.maxRenderbufferSize = 4096;
    limits.maxViewportWidth = 4096;
    limits.maxViewportHeight = 2048;
    struct Case {
        int w, h;
        const char* why;
    };
    // The empty reason doubles as the expected result: such a row must be accepted. 4096x2048 sits
    // exactly on the limits and passes. 9000 is over all three width limits, and the texture one
    // must be named.
    for (const Case& c : {Case{640, 960, ""}, Case{4096, 2048, ""}, Case{4097, 100, "renderbuffer size of 4096x4096"},
                          Case{100, 2049, "viewport size of 4096x2048"}, Case{9000, 10, "texture size of 8192x8192"}}) {
        std::string why;
        EXPECT_EQ(limits.fitsFrame(c.w, c.h, why), *c.why == '\0') << c.w << "x" << c.h;
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        if (*c.why) {
            EXPECT_NE(why.find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos) << why;
        }
    }
    // Nothing known yet (no context asked): nothing refused on the GL's account.
    std::string why;
    EXPECT_TRUE(engine::GLLimits().fitsFrame(100000, 100000, why));
}

} // namespace
