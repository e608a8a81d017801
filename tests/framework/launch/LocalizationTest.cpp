/*
 * Pins the order in which resource folders are listed: localised before plain, high resolution
 * before normal, and all content folders of one base before the next base.
 */
#include "framework/launch/Localization.h"

#include <gtest/gtest.h>

using kids::Localization;

TEST(Localization, BaseFoldersByResolution) {
    struct Case {
        engine::Size frame;
        int resolutionType;
        std::vector<std::string> expected;
    };
    // Type 1 keeps the normal folders after the HD ones, so the list grows from two entries to
    // four.
    const Case cases[] = {
        {{640, 960}, 0, {"res-normal-fr", "res-normal"}},
        {{2048, 2732}, 0, {"res-normal-fr", "res-normal"}}, // a big frame alone does not pick "-hd"
        {{2048, 2732}, 1, {"res-hd-fr", "res-hd", "res-normal-fr", "res-normal"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Localization::computeBaseFolders(c.frame, c.resolutionType, "fr"), c.expected)
            << c.frame.width << " type " << c.resolutionType;
    }
}

TEST(Localization, JoinsEveryBaseWithEveryContentFolderBaseFirst) {
    const auto joined = Localization::joinPaths({"a", "b"}, {"/x", "/y", "/z"});
    EXPECT_EQ(joined, (std::vector<std::string>{"a/x", "a/y", "a/z", "b/x", "b/y", "b/z"}));
}
