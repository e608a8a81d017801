/*
 * Renders labels with a real font and checks layout through line counts, sizes and the bounding
 * box of drawn pixels. testFont and cjkFont each copy an installed font into the picture folder
 * once per process and return a relative name, or an empty one when the font is missing, on which
 * the tests that need it skip. inkOf turns a rendered frame into the bounding box, so the checks
 * hold limits rather than exact glyph shapes. The fallback font list is static to Label, so tests
 * that set it empty it again at their end.
 */
#include "engine/scene/Label.h"

#include "../render/RenderTestSupport.h"
#include "engine/render/Texture2D.h"

#include <fstream>

namespace engine {
namespace {

using testing_support::FrameFixture;
using testing_support::LogCapture;

// A free font from the system, copied under a relative name so it is found through the search paths.
std::string testFont() {
    // A static initialised by a lambda, so the copy is made on the first call only; an empty
    // result is remembered as well.
    static const std::string name = [] {
        const char* candidates[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        for (const char* path : candidates) {
            std::ifstream in(path, std::ios::binary);
            if (!in) continue;
            FileUtils::getInstance()->createDirectory(testing_support::pictureFolder() + "fonts");
            std::ofstream out(testing_support::pictureFolder() + "fonts/Test Font.ttf", std::ios::binary);
            out << in.rdbuf();
            FileUtils::getInstance()->purgeCachedEntries();
            return std::string("fonts/Test Font.ttf");
        }
        return std::string();
    }();
    return name;
}

// The CJK face of the Debian packages (fonts-droid-fallback), under a relative name.
std::string cjkFont() {
    static const std::string name = [] {
        std::ifstream in("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", std::ios::binary);
        if (!in) return std::string();
        FileUtils::getInstance()->createDirectory(testing_support::pictureFolder() + "fonts");
        std::ofstream out(testing_support::pictureFolder() + "fonts/Test CJK.ttf", std::ios::binary);
        out << in.rdbuf();
        FileUtils::getInstance()->purgeCachedEntries();
        return std::string("fonts/Test CJK.ttf");
    }();
    return name;
}

struct Ink {
    // The start values lie beyond any pixel, so the first inked pixel replaces both minimum and
    // maximum. With no ink maxX stays -1, which is what any() tests.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    bool any() const { return maxX >= 0; }
};

// Bounding box (world pixels) of every pixel that is not the black background.
Ink inkOf(const Image& img) {
    Ink ink;
    for (int y = 0; y < img.getHeight(); ++y)
        for (int x = 0; x < img.getWidth(); ++x) {
            const Color4B p = img.getPixel(x, y);
            // Alpha is left out of the test because the background is itself opaque.
            if (p.r == 0 && p.g == 0 && p.b == 0) continue;
            // Image rows run down and world rows up: in an image 64 pixels high, row 0 is world y
            // 63.
            const int wy = img.getHeight() - 1 - y;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, wy);
            ink.maxY = std::max(ink.maxY, wy);
        }
    return ink;
}

class LabelRender : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        if (testFont().empty()) GTEST_SKIP() << "no free TrueType font installed";
    }
};

TEST_F(LabelRender, DrawsInsideItsBoxAndWraps) {
    Label* label =
        Label::createWithTTF("WW WW WW", testFont(), 12, Size(40, 50), TextHAlignment::LEFT, TextVAlignment::TOP);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(40, 50));
    EXPECT_EQ(label->getLineCount(), 3) << "two Ws and a space fit 40 units once per line";
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(10, 8); // box 10..49 x 8..57
    auto img = drawFrame([&](Renderer& r) { label->visit(r, AffineTransform::identity()); });
    const Ink ink = inkOf(*img);
    ASSERT_TRUE(ink.any());
    EXPECT_GE(ink.minX, 10);
    EXPECT_LE(ink.maxX, 49);
    EXPECT_GE(ink.minY, 8);
    EXPECT_LE(ink.maxY, 57);
    EXPECT_GT(ink.maxY, 50) << "top alignment: the first line is at the box top";
}

TEST_F(LabelRender, AlignmentsMoveTheTextInTheBox) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        const char* what;
    };
    std::vector<Ink> inks;
    for (const Case& c : {Case{TextHAlignment::LEFT, TextVAlignment::TOP, "left top"},
                          Case{TextHAlignment::RIGHT, TextVAlignment::BOTTOM, "right bottom"},
                          Case{TextHAlignment::CENTER, TextVAlignment::CENTER, "centre"}}) {
        Label* label = Label::createWithTTF("ab", testFont(), 12, Size(60, 60), c.h, c.v);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(2, 2);
        auto img = drawFrame([&](Renderer& r) { label->visit(r, AffineTransform::identity()); });
        inks.push_back(inkOf(*img));
        ASSERT_TRUE(inks.back().any()) << c.what;
    }
    // The inks are in case order. Each box covers 2..61 both ways, so the text must start or end
    // within a few pixels of the named edges, and the centred one lies around 32.
    EXPECT_LT(inks[0].minX, 8);
    EXPECT_GT(inks[0].maxY, 50);
    EXPECT_GT(inks[1].maxX, 54);
    EXPECT_LT(inks[1].minY, 10);
    const int midX = (inks[2].minX + inks[2].maxX) / 2, midY = (inks[2].minY + inks[2].maxY) / 2;
    EXPECT_NEAR(midX, 32, 3);
    // The height gets more room because "ab" has a tall letter and none that goes below the
    // baseline, so its ink is not centred in the line.
    EXPECT_NEAR(midY, 32, 4);
}

TEST_F(LabelRender, ShrinksToFitItsBoxDownToTheFloorThenWraps) {
    const std::string text = "one two three four five six seven eight nine ten";
    // How the fitted size relates to the requested 30: unchanged, strictly between floor and 30,
    // or equal to the floor.
    enum class Size_ { Kept, Shrunk, Floor };
    struct Case {
        Size box;
        float floor;
        Size_ size;
    };
    for (const Case& c : {Case{Size(200, 60), 0, Size_::Kept},    // no floor: the font keeps its size
                          Case{Size(200, 60), 8, Size_::Shrunk},  // shrinks until it fits
                          Case{Size(200, 60), 28, Size_::Floor},  // stops at the floor and wraps on
                          Case{Size(40, 0), 8, Size_::Shrunk}}) { // no height: until no word breaks
        SCOPED_TRACE(c.floor);
        Label* label = Label::createWithTTF(text, testFont(), 30, c.box, TextHAlignment::CENTER);
        ASSERT_NE(label, nullptr);
        label->setMinFontSize(c.floor);
        const float fitted = label->getFittedFontSize();
        switch (c.size) {
        case Size_::Kept: EXPECT_FLOAT_EQ(fitted, 30); break;
        case Size_::Floor: EXPECT_FLOAT_EQ(fitted, c.floor); break;
        case Size_::Shrunk:
            EXPECT_LT(fitted, 30);
            EXPECT_GT(fitted, c.floor);
            break;
        }
        if (c.box.height > 0) {
            EXPECT_EQ(label->getContentSize(), c.box);
            // Only the shrunk text may fit the box. Kept and Floor must overflow it, which shows
            // that the size stopped at its limit although there was still too much text.
            EXPECT_EQ(label->getTextHeight() <= c.box.height, c.size == Size_::Shrunk);
            // One pixel larger would not have fitted.
            if (c.size == Size_::Shrunk) {
                Label* larger = Label::createWithTTF(text, testFont(), fitted + 1, c.box, TextHAlignment::CENTER);
                EXPECT_GT(larger->getTextHeight(), c.box.height);
            }
        }
    }
}

TEST_F(LabelRender, WithoutABoxTheContentFitsTheTextAndFollowsChanges) {
    Label* label = Label::createWithTTF(TTFConfig(testFont(), 20), "Hi");
    ASSERT_NE(label, nullptr);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 10);
    EXPECT_GT(small.height, 15);
    label->setString("Hi there");
    EXPECT_GT(label->getContentSize().width, small.width);
    label->setString("a\nb");
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_GT(label->getContentSize().height, small.height * 1.5f);
    // Empty text gives no lines and no size at all, not one empty line of font height.
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getLineCount(), 0);
    // 0xff and 0xfe occur nowhere in UTF-8, and 0xe2 0x82 is a three-byte sequence cut short by
    // the end of the string. Decoding has to get past both and still give one line.
    label->setString("bad \xff\xfe utf8 \xe2\x82");
    EXPECT_EQ(label->getLineCount(), 1) << "stray bytes are drawn as placeholders";
}

// The Latin font has no CJK glyph and the CJK font no Latin one: each character must come
// from the font that has it, whatever the order, or the count shows a box.
TEST_F(LabelRender, CharactersTheFontLacksComeFromTheFallbackFonts) {
    if (cjkFont().empty()) GTEST_SKIP() << "fonts-droid-fallback not installed";
    LogCapture logs;
    struct Case {
        const char* text;
        int characters;
    };
    const Case cases[] = {{"美容沙龙", 4}, {"OK 好的!", 6}, {"ゲームを終了しますか？", 11}, {"Tu veux ? Oui.", 14}};
    for (bool withFallback : {false, true}) {
        // The unloadable font comes first, to show that the search goes on to the next one.
        Label::setFallbackFonts(withFallback ? std::vector<std::string>{"fonts/Missing.ttf", cjkFont()}
                                             : std::vector<std::string>{});
        for (const Case& c : cases) {
            Label* label = Label::createWithTTF(c.text, testFont(), 24);
            ASSERT_NE(label, nullptr);
            // Only the French text starts with T, and the Latin font can draw it without help. The
            // counts include spaces, which is why "OK 好的!" has 6.
            if (withFallback || c.text[0] == 'T') {
                EXPECT_EQ(label->getDrawnGlyphCount(), c.characters) << c.text;
                EXPECT_EQ(label->getMissingGlyphCount(), 0) << c.text;
            } else {
                EXPECT_LT(label->getDrawnGlyphCount(), c.characters) << c.text << ": the Latin font alone has boxes";
                EXPECT_EQ(label->getDrawnGlyphCount() + label->getMissingGlyphCount(), c.characters) << c.text;
            }
        }
    }
    // Four labels are made with the missing font in the list, so this would be 4 if the failure
    // were not remembered.
    EXPECT_EQ(logs.count("Label: cannot load fallback font \"fonts/Missing.ttf\""), 1u)
        << "once, however many labels miss it";
    Label::setFallbackFonts({});
}

// Chinese has no spaces: a box too narrow for the line breaks between characters.
TEST_F(LabelRender, WideCharactersWrapWithoutSpaces) {
    if (cjkFont().empty()) GTEST_SKIP() << "fonts-droid-fallback not installed";
    Label::setFallbackFonts({cjkFont()});
    Label* label = Label::createWithTTF("确定要退出游戏吗？", testFont(), 20, Size(90, 0));
    ASSERT_NE(label, nullptr);
    // Nine characters break as 4 + 4 + 1: four take 80 of the 90 pixels and a fifth would need
    // 100. At width 400 the whole 180 pixels fit one line.
    EXPECT_EQ(label->getLineCount(), 3) << "four 20-pixel characters to a 90-pixel line";
    EXPECT_EQ(label->getDrawnGlyphCount(), 9);
    label->setDimensions(400, 0);
    EXPECT_EQ(label->getLineCount(), 1);
    Label::setFallbackFonts({});
}

TEST(Label, MissingFontGivesNullAndOneLogLine) {
    // Without the fixture the GL context has to be asked for here. No installed font is needed, so
    // nothing is skipped.
    testing_support::glContext();
    LogCapture logs;
    EXPECT_EQ(Label::createWithTTF("x", "fonts/No Such Font.ttf", 20), nullptr);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].find("No Such Font"), std::string::npos);
}

} // namespace
} // namespace engine
