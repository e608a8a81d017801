#include "framework/util/KDUtil.h"

#include "engine/base/Clock.h"
#include "framework/util/LogCapture.h"

#include <gtest/gtest.h>

using engine::Color3B;
using engine::Rect;
using engine::Vec2;
using kids::KDUtil;

TEST(ChangeStringToColor3B, TableOfTexts) {
    struct Case {
        const char* text;
        Color3B color;
    };
    for (const Case& c :
         {Case{"{255,128,0}", {255, 128, 0}}, Case{"255,128,0", {255, 128, 0}}, Case{"0,0,0", {0, 0, 0}},
          Case{"1,2,3", {1, 2, 3}},     // five characters: read
          Case{"1,2", {255, 255, 255}}, // four or fewer: white
          Case{"0", {255, 255, 255}}, Case{"", {255, 255, 255}}, Case{"red", {255, 255, 255}},
          Case{"1,2,3,4", {4, 2, 3}},                               // a fourth part goes to the first slot again
          Case{"300,0,0", {44, 0, 0}},                              // low 8 bits
          Case{"-1,0,0", {255, 0, 0}}, Case{" 7x,+8,9", {7, 8, 9}}, // atoi: blanks and sign, stops at other characters
          Case{"10,20", {10, 20, 0}},                               // missing slots are 0
          Case{"{1,2,3", {1, 2, 0}},                                // the last character is dropped as a brace
          Case{"reddish", {0, 0, 0}}}) {
        const Color3B got = KDUtil::changeStringToColor3B(c.text);
        EXPECT_EQ(got, c.color) << '"' << c.text << "\" gave " << int(got.r) << "," << int(got.g) << "," << int(got.b);
    }
}

TEST(ChangeStringToPoint, TableOfTexts) {
    struct Case {
        const char* text;
        Vec2 point;
    };
    kids::test::LogCapture log;
    for (const Case& c : {Case{"100,200", {100, 200}}, Case{"1.5,-2.25", {1.5f, -2.25f}},
                          Case{"{100,200}", {0, 200}}, // braces are not recognised
                          Case{"1,2,3", {3, 2}},       // a third part goes to the first slot again
                          Case{"abcd", {0, 0}}, Case{"12345", {12345, 0}}}) {
        EXPECT_EQ(KDUtil::changeStringToPoint(c.text), c.point) << c.text;
    }
    EXPECT_TRUE(log.asserts().empty());
}

TEST(ChangeStringToPoint, ShortTextAssertsAndIsReadAnyway) {
    kids::test::LogCapture log;
    EXPECT_EQ(KDUtil::changeStringToPoint("1,2"), Vec2(1, 2));
    ASSERT_EQ(log.asserts().size(), 1u);
    // The message itself begins with a space, hence the two spaces after the colon in the logged
    // line.
    EXPECT_EQ(log.asserts()[0], " error string");
    EXPECT_TRUE(log.contains("Assert failed:  error string"));
}

TEST(ChangeStringToRect, TableOfTexts) {
    struct Case {
        const char* text;
        Rect rect;
    };
    for (const Case& c : {Case{"0,0,10", Rect()}, // six characters: zero
                          Case{"0,0,10,2", Rect(0, 0, 10, 2)}, Case{"5,6,7,8,9", Rect(9, 6, 7, 8)}, // cycling
                          Case{"1,2,300", Rect(1, 2, 300, 0)}, Case{"-4,x,20,30", Rect(-4, 0, 20, 30)}}) {
        EXPECT_EQ(KDUtil::changeStringToRect(c.text), c.rect) << c.text;
    }
}

TEST(CurrentMilliSecond, FollowsTheWallClockAndWrapsIn32Bits) {
    engine::FakeClock clock(engine::WallTime{1767225600, 250000});
    engine::Clock* previous = engine::Clock::install(&clock);
    const int first = KDUtil::currentMilliSecond();
    // 1767225600250 ms cut to 32 bits, as a signed value.
    EXPECT_EQ(first, static_cast<int>(static_cast<uint32_t>(1767225600250ULL & 0xFFFFFFFFu)));
    clock.advance(1.5);
    EXPECT_EQ(KDUtil::currentMilliSecond() - first, 1500);
    // The fake clock is a local variable, so the earlier one must be put back before it goes out
    // of scope.
    engine::Clock::install(previous);
}
