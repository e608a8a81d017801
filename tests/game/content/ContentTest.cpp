// The generated content: every name the game asks for resolves through the
// search list, pictures have the sizes their layers assume, the component
// table names only pictures that exist, and generation is deterministic.
#include "framework/tables/KDTextTable.h"
#include "game/ContentRoot.h"
#include "game/app/SalonLaunchDelegate.h"
#include "game/app/TextKeys.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

/// The file the game's search list finds for name, for language code lang; empty when none.
fs::path resolve(const fs::path& root, const std::string& name, const std::string& lang = "en") {
    // The order of the bases is what lets a language's own file win: its folders come first, then
    // the shared ones, then audio and last the content root. The first regular file ends the
    // search. The name may carry a folder of its own, as in "model_1/face.png". The error code
    // makes a path that cannot be examined count as not found instead of throwing.
    std::error_code ec;
    for (const std::string& base : {"res-normal-" + lang, std::string("res-normal")})
        for (const std::string& folder : SalonLaunchDelegate::contentFolders()) {
            // The game's folders start with '/' for joining; as a path that would replace the base.
            const fs::path p = root / base / folder.substr(1) / name;
            if (fs::is_regular_file(p, ec)) return p;
        }
    for (const fs::path& p : {root / SalonLaunchDelegate::kAudioFolder / name, root / name})
        if (fs::is_regular_file(p, ec)) return p;
    return {};
}

/// Expands every "{a..b}" into the whole numbers a to b.
std::vector<std::string> expand(const std::string& pattern) {
    // Handles the first range and leaves the rest of the pattern to a recursive call, which ends
    // when no brace is left. A pattern without braces comes back as it is.
    const size_t open = pattern.find('{');
    if (open == std::string::npos) return {pattern};
    const size_t dots = pattern.find("..", open), close = pattern.find('}', open);
    const int from = std::stoi(pattern.substr(open + 1, dots - open - 1));
    // The 2 skips the dots. In "{1..12}" the dots are at 2 and the closing brace at 6, so the text
    // taken is 6 - 2 - 2 = 2 characters from position 4, "12".
    const int to = std::stoi(pattern.substr(dots + 2, close - dots - 2));
    std::vector<std::string> out;
    // Ranges multiply, with the leftmost changing slowest: "a_{1..2}_{1..3}" gives a_1_1, a_1_2,
    // a_1_3, a_2_1 and so on, six names. Numbers are written without leading zeros, and a range
    // whose end is below its start gives no names.
    for (int i = from; i <= to; ++i)
        for (const std::string& rest : expand(pattern.substr(close + 1)))
            out.push_back(pattern.substr(0, open) + std::to_string(i) + rest);
    return out;
}

// The list is a text file beside this source, found through __FILE__, with one pattern per line;
// blank lines and lines starting with '#' are passed over. If the file cannot be opened the result
// is empty, so a caller must check the count before trusting a loop over it.
std::vector<std::string> namesTheCodeAsksFor() {
    std::ifstream in(fs::path(__FILE__).parent_path() / "names.txt");
    std::vector<std::string> names;
    std::string line;
    while (std::getline(in, line)) {
        // getline leaves the '\r' of a Windows line ending, which would otherwise become part of
        // the file name.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        for (const std::string& n : expand(line)) names.push_back(n);
    }
    return names;
}

// A file that cannot be opened reads as no bytes, the same as an empty one, so callers judge by
// the content or its size.
std::vector<std::uint8_t> readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct PngSize {
    bool ok = false;
    int width = 0, height = 0;
};

PngSize pngSize(const fs::path& p) {
    const std::vector<std::uint8_t> b = readFile(p);
    static const std::uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) and the complete IHDR chunk: length 4, type 4, data 13 and
    // checksum 4. Checking the size first keeps the comparisons and the reads at 16 and 20 inside
    // the buffer.
    if (b.size() < 33 || !std::equal(sig, sig + 8, b.begin()) || std::string(b.begin() + 12, b.begin() + 16) != "IHDR")
        return {};
    auto be32 = [&](size_t at) { return int(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
    return {true, be32(16), be32(20)};
}

// The length is compared first because s.size() - suffix.size() is unsigned and would wrap for a
// name shorter than the suffix.
bool hasSuffix(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// One table line split into cells; double quotes group commas, as the table's reader does.
std::vector<std::string> cells(const std::string& line) {
    // Starts with one empty cell so that back() is valid from the first character; an empty line
    // therefore counts as one cell. Quotes switch the meaning of commas and are dropped: key,"a,
    // b" gives the two cells key and a, b.
    std::vector<std::string> out(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) out.emplace_back();
        else if (c != '\r') out.back() += c;
    }
    return out;
}

// Holds nothing but the content root; the tests look up files through resolve() and so depend on
// the same folder order as the game.
class Content : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::contentRoot();
        if (!fs::exists(root / ".salon_assetgen")) GTEST_SKIP() << "no generated content at " << root;
    }
    fs::path root;
};

TEST_F(Content, EveryNameTheCodeAsksForResolvesThroughTheSearchList) {
    const std::vector<std::string> names = namesTheCodeAsksFor();
    // Without this floor a missing names.txt would give an empty list, and the loop below would
    // pass having checked nothing.
    ASSERT_GT(names.size(), 100u) << "names.txt not found next to the test";
    std::string missing;
    for (const std::string& n : names)
        if (resolve(root, n).empty()) missing += "\n  " + n;
    EXPECT_TRUE(missing.empty()) << "not found through the search list:" << missing;
}

TEST_F(Content, AnyLanguageFindsTheSameFiles) {
    for (const char* lang : {"en", "fr", "zh"})
        EXPECT_EQ(resolve(root, "model_1/face.png", lang), resolve(root, "model_1/face.png")) << lang;
}

// English is left out because it is the base the others are compared with. The generation test
// also derives its expected file count from the length of this list.
constexpr const char* kLanguages[] = {"fr", "es", "de", "pt", "zh", "ja"};

// Every picture with words has its own drawing in each language's folder, which the search
// list finds before the English one; the rest stays shared, and so does a picture whose
// words are the English ones (the German lens case's "L" and "R").
TEST_F(Content, TheSearchListFindsTheLanguagesPictureFirst) {
    for (const char* lang : kLanguages) {
        const std::string own = (root / ("res-normal-" + std::string(lang))).string();
        for (const char* name : {"RXL_loading/RXL_loading.png", "bg_home.jpg", "bg_select.jpg", "lenses_box.png"}) {
            const fs::path found = resolve(root, name, lang);
            // False for a single pair, the German lens case; there the search must end outside the
            // German folder, so the same comparison serves both outcomes.
            const bool lettered = std::string(name) != "lenses_box.png" || std::string(lang) != "de";
            EXPECT_EQ(found.string().rfind(own, 0) == 0, lettered) << lang << " " << name << " found at " << found;
            if (lettered) {
                // Being in the language's folder is not enough: a plain copy of the English
                // picture would pass the path check, so the bytes are compared too.
                EXPECT_NE(readFile(found), readFile(resolve(root, name))) << lang << " " << name;
            }
        }
    }
    for (const char* lang : kLanguages) {
        // A language's folder repeats the shared layout, so its picture is still found in a "bg"
        // subfolder.
        EXPECT_EQ(resolve(root, "bg_select.jpg", lang).parent_path().filename(), "bg") << lang;
        // A picture without words has no copy per language, so the lookup falls through to the
        // very path English gets.
        EXPECT_EQ(resolve(root, "public_btn_back.png", lang), resolve(root, "public_btn_back.png")) << lang;
    }
}

// One row per key the game asks for, in each language but English, which has no table.
TEST_F(Content, EveryLanguageTableHasARowForEveryTextKey) {
    EXPECT_STREQ(kids::KDTextTable::kFileName, salon::textkey::kTableFile)
        << "the generator writes what the game reads";
    // The lookup falls through to the shared folders, so this also shows that no table lies there,
    // where other languages would pick it up too.
    EXPECT_TRUE(resolve(root, kids::KDTextTable::kFileName).empty()) << "English keeps the game's own texts";
    for (const char* lang : kLanguages) {
        const fs::path table = resolve(root, kids::KDTextTable::kFileName, lang);
        ASSERT_FALSE(table.empty()) << lang;
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);
        EXPECT_EQ(line, "key,text") << lang;
        std::map<std::string, std::string> rows;
        while (std::getline(in, line)) {
            const std::vector<std::string> c = cells(line);
            ASSERT_EQ(c.size(), 2u) << lang << ": " << line;
            // emplace refuses a key already present and reports false, which is how a repeated row
            // is caught.
            EXPECT_TRUE(rows.emplace(c[0], c[1]).second) << lang << ": " << c[0] << " twice";
        }
        // rows[key] adds an empty text for a key the table lacks, so a missing row and an empty
        // one fail alike. After the loop the map holds all the wanted keys, and the size check
        // below is left to catch rows with keys the game does not ask for.
        for (const char* key : salon::textkey::kAll) EXPECT_FALSE(rows[key].empty()) << lang << ": no " << key;
        EXPECT_EQ(rows.size(), std::size(salon::textkey::kAll)) << lang;
    }
}

TEST_F(Content, TheFallbackFontTravelsWithItsLicence) {
    const fs::path font = resolve(root, SalonLaunchDelegate::kFallbackFont);
    ASSERT_FALSE(font.empty());
    EXPECT_GT(fs::file_size(font), 1000000u);
    // Read by its fixed path, not through the search list. If the file is missing the text is
    // empty and the search for "Apache" fails.
    std::ifstream licence(root / "fonts" / "DroidSansFallbackFull.LICENSE");
    const std::string text((std::istreambuf_iterator<char>(licence)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Apache"), std::string::npos);
}

TEST_F(Content, PicturesAndSoundsAreWhatTheirExtensionSays) {
    std::string bad;
    for (const std::string& n : namesTheCodeAsksFor()) {
        const fs::path p = resolve(root, n);
        // A name that does not resolve is left to the search list test, so one missing file is not
        // reported twice.
        if (p.empty()) continue;
        const std::vector<std::uint8_t> b = readFile(p);
        // Stays true for extensions not listed below. For .mp3, eleven set bits must open the
        // file: 0xff and the top three bits of the next byte, so 0xfb passes (0xfb & 0xe0 is 0xe0)
        // while a file starting with the letters "ID3" does not.
        bool ok = true;
        if (hasSuffix(n, ".png")) ok = pngSize(p).ok && pngSize(p).width > 0 && pngSize(p).height > 0;
        else if (hasSuffix(n, ".jpg")) ok = b.size() > 4 && b[0] == 0xff && b[1] == 0xd8;
        // A bare MPEG audio frame header: no tag (which would carry a date) before the first frame.
        else if (hasSuffix(n, ".mp3")) ok = b.size() > 200 && b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
        else if (hasSuffix(n, ".plist"))
            ok = std::string(b.begin(), b.end()).find("textureFileName") != std::string::npos;
        // TrueType outlines, or the CFF outlines ("OTTO") Debian ships its Comic Neue with.
        else if (hasSuffix(n, ".ttf"))
            ok = b.size() > 1000 && ((b[0] == 0 && b[1] == 1) || std::string(b.begin(), b.begin() + 4) == "OTTO");
        if (!ok) bad += "\n  " + n;
    }
    EXPECT_TRUE(bad.empty()) << "not a valid file of its kind:" << bad;
}

TEST_F(Content, ParticleTexturesResolve) {
    for (const char* plist : {"bath_water.plist", "lazer.plist"}) {
        const std::vector<std::uint8_t> b = readFile(resolve(root, plist));
        const std::string s(b.begin(), b.end());
        const size_t key = s.find("<key>textureFileName</key>");
        ASSERT_NE(key, std::string::npos) << plist;
        // The search starts at the key, so strings of earlier entries are not taken by mistake; 8
        // is the length of "<string>".
        const size_t open = s.find("<string>", key) + 8, close = s.find("</string>", open);
        EXPECT_FALSE(resolve(root, s.substr(open, close - open)).empty())
            << plist << " names " << s.substr(open, close - open);
    }
}

TEST_F(Content, LayerPicturesHaveTheSizeOfTheirLayer) {
    struct Case {
        std::string name;
        int width, height;
    };
    // The sizes are written out here and have to follow the layers when those change.
    std::vector<Case> cases = {
        {"pimple.png", 287, 372}, {"aestates.png", 287, 372}, {"dirty.png", 384, 459}, {"bubble.png", 384, 459},
        {"solid_32.png", 32, 32}, {"brush_96.png", 96, 96},   {"solid_8.png", 8, 8},   {"dialog_bg.png", 150, 150},
    };
    for (int i = 1; i <= 4; ++i) {
        const std::string k = std::to_string(i);
        cases.push_back({"redundanthair_" + k + ".png", 331, 60});
        // 331 x 60 and, below, 327 x 67 are also the sizes ComponentTableContentTest.cpp demands
        // of the eyebrow and eyeliner patterns, so the defaults and the patterns match.
        cases.push_back({"model_" + k + "/eyebrow_default.png", 331, 60});
        cases.push_back({"model_" + k + "/front_eyeliner_default.png", 327, 67});
    }
    for (int i = 1; i <= 3; ++i) cases.push_back({"mask_use_" + std::to_string(i) + ".png", 376, 418});
    for (const Case& c : cases) {
        const PngSize s = pngSize(resolve(root, c.name));
        EXPECT_TRUE(s.ok && s.width == c.width && s.height == c.height)
            << c.name << " is " << s.width << "x" << s.height << ", its layer " << c.width << "x" << c.height;
    }
}

TEST_F(Content, StillAndMovingPicturesOfAToolMatchInSize) {
    std::vector<std::vector<std::string>> groups = {
        {"towel.png", "towel_open.png"},
        {"blower.png", "animation/blower_use_1.png", "animation/blower_use_2.png", "animation/blower_use_3.png",
         "animation/blower_use_4.png"},
        {"bathtowel.png", "bathtowel_use.png", "bathtowel_shadow.png"},
        {"tweezer_open.png", "tweezer_close.png"},
        {"needle_shadow.png", "needle.png"},
        {"laser_shadow.png", "laser_use_1.png", "laser_use_2.png"},
        {"nasalpaste.png", "nasalpaste_use_1.png", "nasalpaste_use_2.png", "nasalpaste_use_3.png",
         "nasalpaste_use_4.png"},
        {"showerhead.png", "showerhead_shadow.png"},
    };
    for (int i = 1; i <= 3; ++i)
        groups.push_back({"mask_" + std::to_string(i) + ".png", "maskbrash_use_" + std::to_string(i) + ".png"});
    for (int n = 1; n <= 4; ++n) {
        // Dry and wet frames of one hair go into a single group of eight, so the wet set must
        // match the dry set as well as itself.
        std::vector<std::string> hair;
        for (int f = 1; f <= 4; ++f) {
            hair.push_back("animation/hhair_" + std::to_string(n) + "_" + std::to_string(f) + ".png");
            hair.push_back("animation/wethair_" + std::to_string(n) + "_" + std::to_string(f) + ".png");
        }
        groups.push_back(hair);
    }
    for (const auto& g : groups) {
        const PngSize first = pngSize(resolve(root, g[0]));
        // The first picture is compared with itself too, which is what reports it when it is
        // missing or not a PNG.
        for (const std::string& n : g) {
            const PngSize s = pngSize(resolve(root, n));
            EXPECT_TRUE(s.ok && s.width == first.width && s.height == first.height) << n << " differs from " << g[0];
        }
    }
}

TEST_F(Content, EveryPictureTheComponentTableNamesExists) {
    const fs::path table = resolve(root, "componet.csv");
    ASSERT_FALSE(table.empty()) << "componet.csv not found";
    std::ifstream in(table);
    std::string line, missing, malformed;
    int rows = 0;
    while (std::getline(in, line)) {
        // A blank line with a Windows ending still holds its '\r', so both forms are passed over
        // before the rows are counted.
        if (line.empty() || line == "\r") continue;
        const std::vector<std::string> c = cells(line);
        ++rows;
        // Checked before c[3] is used, so a short row is noted and never indexed past its end.
        if (c.size() != 10) {
            malformed += "\n  " + line;
            continue;
        }
        if (resolve(root, c[3]).empty()) missing += "\n  " + c[2] + ": " + c[3];
    }
    // An empty table would leave both lists below empty and pass without this.
    EXPECT_GT(rows, 0);
    EXPECT_TRUE(malformed.empty()) << "rows without ten cells:" << malformed;
    EXPECT_TRUE(missing.empty()) << "pictures named by the table but not found:" << missing;
}

// Runs the generator a second time into a fresh folder: every file must match byte for byte.
TEST_F(Content, GenerationGivesTheSameBytesEveryRun) {
    // Found relative to the working folder, so the test has to run from the build folder;
    // elsewhere it is skipped.
    const fs::path exe = fs::current_path() / "tools" / "assetgen" / "salon_assetgen";
    if (!fs::exists(exe)) GTEST_SKIP() << "generator not found at " << exe;
    const testsupport::TempDir temp;
    const fs::path again = temp.path();
    // The fonts and the licence are taken from the content under test, so the second run works
    // from the copies the content already holds.
    const fs::path font = resolve(root, "fonts/Marker Felt.ttf");
    const fs::path cjk = resolve(root, SalonLaunchDelegate::kFallbackFont);
    const fs::path licence = root / "fonts" / "DroidSansFallbackFull.LICENSE";
    // Paths are quoted for the shell; "Marker Felt.ttf" alone would otherwise split into two
    // arguments.
    const std::string cmd = "\"" + exe.string() + "\" --out \"" + again.string() + "\" --font \"" + font.string() +
                            "\" --cjk-font \"" + cjk.string() + "\" --cjk-licence \"" + licence.string() +
                            "\" > /dev/null";
    // Fatal, so the output of a failed run is not compared.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string differ;
    size_t count = 0, languages = 0;
    for (const auto& e : fs::recursive_directory_iterator(again)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), again);
        ++count;
        // A file with no counterpart in the existing content reads as no bytes there, so it is
        // listed as differing unless it is empty itself.
        if (readFile(e.path()) != readFile(root / rel)) differ += "\n  " + rel.string();
        languages += rel.string().rfind("res-normal-", 0) == 0 ? 1 : 0;
    }
    EXPECT_GT(count, 100u);
    // Six languages with five files each make 30, less the German lens case: 29.
    EXPECT_EQ(languages, std::size(kLanguages) * 5 - 1)
        << "four pictures and a table per language, but German's \"L R\"";
    EXPECT_TRUE(differ.empty()) << "differs between runs:" << differ;
}

} // namespace
