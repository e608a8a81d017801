/*
 * Parses small script texts and checks whether they are accepted and, if not, which line and
 * reason are reported. A helper gathers the parser's three results into one value, so the tests
 * compare texts with outcomes and no command is run. The cases cover number ranges, NUL bytes and
 * the length of quoted text in errors.
 */
#include "platform/headless/Script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    int line = 0;
    std::string error;
};

// The parsed commands are dropped: these tests look only at the verdict, the line and the message.
Parsed parse(const std::string& source) {
    std::vector<platform::ScriptCommand> commands;
    Parsed p;
    p.ok = platform::parseScript(source, commands, p.line, p.error);
    return p;
}

} // namespace

TEST(Script, ValuesPastTheirBoundsAreErrorsNamingTheLine) {
    struct Case {
        std::string line;
        bool ok;
        const char* says;
    };
    for (const Case& c :
         {Case{"wait 600", true, ""}, Case{"wait 1e9", false, "from 0 to 600"},
          Case{"wait 600.02", false, "from 0 to 600"}, Case{"drag 1 2 3 4 10000 600", true, ""},
          Case{"drag 1 2 3 4 1e9 0.5", false, "from 1 to 10000"}, Case{"drag 1 2 3 4 10 601", false, "from 0 to 600"},
          Case{"frame 4096x4096", true, ""}, Case{"frame 16384x16384", false, "at most 4096"},
          Case{"frame 640x4097", false, "at most 4096"}, Case{"frame 0x960", false, "want WxH"},
          Case{"expect-same a.png b.png 0 0 1 1", true, ""},
          Case{"expect-same a.png b.png 0 0 0 5", false, "at least 1 x 1"},
          Case{"expect-same a.png ../b.png 0 0 5 5", false, "bad shot name"},
          Case{"expect-same a.png b.png 0 0 5", false, "takes 6 arguments"},

          // Seconds are decimal: strtod alone reads "0x10" as 16.
          Case{"wait 0x10", false, "bad number \"0x10\""}, Case{"wait inf", false, "bad number"},
          Case{"wait 1.5e1", true, ""}}) {
        // The comment in front puts the tested line second, so a parser that didn't count comment
        // lines would report 1 and fail.
        const Parsed p = parse("# a comment\n" + c.line + "\n");
        EXPECT_EQ(p.ok, c.ok) << c.line << ": " << p.error;
        if (!c.ok) {
            EXPECT_EQ(p.line, 2) << c.line;
            EXPECT_NE(p.error.find(c.says), std::string::npos) << c.line << ": " << p.error;
        }
    }
}

TEST(Script, ALineHoldingANulIsAnError) {
    // The lengths are spelled out because a string built from a plain literal would end at the
    // first NUL.
    for (const std::string& source :
         {std::string("shot n\0ul.png\n", 14), std::string("wait 1\nexpect-log \"a\0b\"\n", 24),
          std::string("wait 1\n\0\n", 9)}) {
        const Parsed p = parse(source);
        EXPECT_FALSE(p.ok) << source;
        EXPECT_NE(p.error.find("NUL"), std::string::npos) << p.error;
    }
    EXPECT_EQ(parse(std::string("wait 1\n\0\n", 9)).line, 2);
}

TEST(Script, ErrorsQuoteAtMostTheFirst200CharactersOfALongLine) {
    // 10 MiB in one word, placed as an unknown command, a number, a key and a shot name.
    const std::string huge(10 * 1024 * 1024, 'x');
    for (const std::string& line : {huge, "tap " + huge + " 1", "key " + huge, "shot .." + huge}) {
        const Parsed p = parse(line + "\n");
        ASSERT_FALSE(p.ok);
        EXPECT_LT(p.error.size(), 300u) << p.error.substr(0, 80);
        // Asking for 150 x's and not 200 leaves room for the words that come before them in the
        // quoted line.
        EXPECT_NE(p.error.find(std::string(150, 'x')), std::string::npos) << p.error.substr(0, 80);
    }
    // Exactly 200 characters pass unchanged; one more is cut and marked with dots.
    EXPECT_EQ(platform::quoteForError(std::string(200, 'y')), std::string(200, 'y'));
    EXPECT_EQ(platform::quoteForError(std::string(201, 'y')), std::string(200, 'y') + "...");
}
