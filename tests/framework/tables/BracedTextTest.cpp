/*
 * Checks the two readers of braced number text with a table of inputs for each, giving the
 * expected return value and the expected output. Refused texts are compared too, so a failed read
 * must leave a freshly built rectangle or point at its default.
 */
#include "framework/tables/BracedText.h"

#include <gtest/gtest.h>

using engine::Rect;
using engine::Vec2;

TEST(BracedText, RectOnlyInTheTwoPointForm) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    for (const Case& c :
         {Case{"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)}, Case{"{{-1.5,2},{3,4.25}}", true, Rect(-1.5f, 2, 3, 4.25f)},
          Case{"{1,2,3,4}", false, Rect()}, Case{"1,2,3,4", false, Rect()}, Case{"{{1,2}{3,4}}", false, Rect()},
          Case{"{{1,2},{3}}", false, Rect()}, // a valid origin alone is not enough
          Case{"{{1,2},{3,4},{5,6}}", false, Rect()}, Case{"{{1,2},}", false, Rect()}, Case{"{{1,2}", false, Rect()},
          Case{"", false, Rect()}}) {
        Rect got;
        EXPECT_EQ(kids::detail::readBracedRect(c.text, got), c.ok) << c.text;
        EXPECT_EQ(got, c.rect) << c.text;
    }
}

TEST(BracedText, PointNeedsExactlyTwoNumbers) {
    struct Case {
        const char* text;
        bool ok;
        Vec2 point;
    };
    // Text around the braces is ignored, so "at {1, -2} here" reads as (1, -2), but "100,200"
    // without braces fails.
    for (const Case& c :
         {Case{"{100,200}", true, {100, 200}}, Case{"at {1, -2} here", true, {1, -2}}, Case{"100,200", false, {}},
          Case{"{1,2,3}", false, {}}, Case{"{,2}", false, {}}, Case{"}1,2{", false, {}}, Case{"{}", false, {}}}) {
        Vec2 got;
        EXPECT_EQ(kids::detail::readBracedPoint(c.text, got), c.ok) << c.text;
        EXPECT_EQ(got, c.point) << c.text;
    }
}
