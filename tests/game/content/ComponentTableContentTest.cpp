// The generated "componet.csv" against what the game asks of it: a row set for
// every item of every popup kind and count, lenses for both eyes, make-up
// patterns the size of their layer; and the popup pictures fit their cells.
#include <gtest/gtest.h>

#include "framework/tables/KDCSVManager4Salon.h"
#include "game/ContentRoot.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// Every picture of these stations lives under res-normal, in the folder of its kind, by a unique bare name.
fs::path find(const fs::path& root, const std::string& name) {
    // Built on the first call and shared by the later ones, so the whole tree is walked once,
    // under the root given then. emplace keeps the first path met for a name, which is why names
    // have to be unique. With no res-normal folder the error code absorbs the failure and the
    // index stays empty, so the result is an empty path.
    static std::map<std::string, fs::path> index;
    if (index.empty()) {
        std::error_code ec;
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "res-normal", ec))
            if (e.is_regular_file()) index.emplace(e.path().filename().string(), e.path());
    }
    const auto it = index.find(name);
    return it == index.end() ? fs::path() : it->second;
}

struct Size {
    int width = 0, height = 0;
};
// Reads just the first 24 bytes: the signature takes 8, the header chunk's length and type 4 each,
// then width stands at 16 and height at 20. A missing, short or foreign file gives 0 x 0, which
// the size checks on a fixed layer then report as a mismatch.
Size pngSize(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    if (!in || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return {};
    // PNG numbers have their high byte first: 00 00 01 97 is 256 + 151 = 407, the width of an
    // eyeshadow layer.
    auto be32 = [&](int at) { return int(b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]); };
    return {be32(16), be32(20)};
}

struct TableRow {
    std::string type, name, file;
    double x = 0, y = 0;
};

// Cells as the table's reader cuts them: a quoted cell runs to the next quote.
std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    size_t p = 0;
    // The bound includes line.size() so that a line ending in a comma still yields its last, empty
    // cell: for "a," the second pass starts at 2, the line's length, and adds "".
    while (p <= line.size()) {
        if (p < line.size() && line[p] == '"') {
            const size_t q = line.find('"', p + 1);
            out.push_back(line.substr(p + 1, q - p - 1));
            // Steps over the closing quote and the comma after it. In "{234,592.5}",x with its
            // quotes, the closing quote is at 12, so the next cell starts at 14.
            p = q + 2;
        } else {
            const size_t e = std::min(line.find(',', p), line.size());
            out.push_back(line.substr(p, e - p));
            p = e + 1;
        }
    }
    return out;
}

// Loads the table anew for each test and groups its rows by item name. Rows under one name keep
// their order in the file, which the lens test relies on.
class ComponentTableContent : public ::testing::Test {
protected:
    void SetUp() override {
        root = testsupport::contentRoot();
        // The marker file tells generated content from a bare folder. Skipping in SetUp also keeps
        // the test body from running.
        if (!fs::exists(root / ".salon_assetgen")) GTEST_SKIP() << "no generated content at " << root;
        std::ifstream in(root / "componet.csv");
        std::string line;
        while (std::getline(in, line)) {
            const std::vector<std::string> c = cells(line);
            ASSERT_EQ(c.size(), 10u) << line;
            // Of the ten cells the tests use four: type, item name, picture file, and the position
            // in c[4].
            TableRow r{c[1], c[2], c[3]};
            // The position is one quoted cell, such as {234,592.5}, which gives x = 234 and y =
            // 592.5. A result under 2 means that a number could not be read.
            ASSERT_EQ(std::sscanf(c[4].c_str(), "{%lf,%lf}", &r.x, &r.y), 2) << line;
            byName[r.name].push_back(r);
        }
    }
    fs::path root;
    std::map<std::string, std::vector<TableRow>> byName;
};

struct KindCount {
    const char* kind;
    int count;
};
// Items are numbered from 1, so {"headwear", 11} stands for headwear_1 to headwear_11. Both the
// row test and the icon test walk this list, so raising a count asks for new table rows and new
// icons together; as it stands it covers 323 items.
const KindCount kPopupKinds[] = {{"bottom", 16},    {"bracelet", 16}, {"earring", 16},  {"necklace", 16},
                                 {"top", 16},       {"hair", 20},     {"dress", 20},    {"shoes", 20},
                                 {"headwear", 11},  {"eyelash", 16},  {"eyeliner", 16}, {"blush", 50},
                                 {"eyeshadow", 20}, {"eye", 20},      {"eyebrow", 20},  {"lip", 30}};

TEST_F(ComponentTableContent, EveryItemOfEveryPopupHasRowsOfItsType) {
    // Names are gathered rather than failed one at a time, so one run lists all the items that
    // lack rows.
    std::string missing;
    for (const KindCount& k : kPopupKinds)
        for (int n = 1; n <= k.count; ++n) {
            const std::string name = std::string(k.kind) + "_" + std::to_string(n);
            const auto it = byName.find(name);
            if (it == byName.end()) {
                missing += "\n  " + name;
                continue;
            }
            for (const TableRow& r : it->second) EXPECT_EQ(r.type, k.kind) << name;
        }
    EXPECT_TRUE(missing.empty()) << "items without rows:" << missing;
}

TEST_F(ComponentTableContent, LensesSitOnBothEyes) {
    for (int n = 1; n <= 20; ++n) {
        // operator[] adds an empty list for an unknown lens, which the size check then stops
        // before rows[0] is read.
        const std::vector<TableRow>& rows = byName["eye_" + std::to_string(n)];
        ASSERT_EQ(rows.size(), 2u) << n;
        EXPECT_DOUBLE_EQ(rows[0].x, 234);
        EXPECT_DOUBLE_EQ(rows[1].x, 405.5);
        for (const TableRow& r : rows) EXPECT_DOUBLE_EQ(r.y, 592.5);
    }
}

TEST_F(ComponentTableContent, MakeUpPatternsHaveTheSizeOfTheirLayer) {
    const std::map<std::string, Size> layer = {{"lip", {175, 64}},     {"eyeshadow", {407, 139}},
                                               {"eyelash", {337, 86}}, {"blush", {429, 374}},
                                               {"eyebrow", {331, 60}}, {"eyeliner", {327, 67}}};
    for (const auto& [name, rows] : byName) {
        // The first row decides for the whole item: its type picks the layer and its picture is
        // the one measured. rows[0] exists because SetUp creates a list only when it adds a row to
        // it.
        const auto it = layer.find(rows[0].type);
        if (it == layer.end()) continue;
        const Size s = pngSize(find(root, rows[0].file));
        EXPECT_TRUE(s.width == it->second.width && s.height == it->second.height)
            << rows[0].file << " is " << s.width << "x" << s.height;
    }
}

TEST_F(ComponentTableContent, PopupPicturesFitTheirCells) {
    // The icons' limit of 120 below is the size of this cell background, so the two have to change
    // together.
    const Size cell = pngSize(find(root, "icon_bg.png"));
    EXPECT_EQ(cell.width, 120);
    EXPECT_EQ(cell.height, 120);
    for (const KindCount& k : kPopupKinds)
        for (int n = 1; n <= k.count; ++n) {
            const std::string icon = "icon_" + std::string(k.kind) + "_" + std::to_string(n) + ".png";
            const Size s = pngSize(find(root, icon));
            EXPECT_TRUE(s.width > 0 && s.width <= 120 && s.height > 0 && s.height <= 120) << icon;
        }
    // The panel frames the 600 × 500 grid and reaches the close button at (280, 270) from its centre.
    const Size panel = pngSize(find(root, "pop_bg.png"));
    EXPECT_GE(panel.width, 600);
    EXPECT_GE(panel.height, 500);
    // The button's centre must lie within half the panel: a half width of 280 needs 560 pixels,
    // which the 600 above covers, but a half height of 270 needs 540, more than the grid's 500.
    EXPECT_GE(panel.width / 2, 280);
    EXPECT_GE(panel.height / 2, 270);
    // The kind strip's buttons: one size, under the strip's 200.
    const Size first = pngSize(find(root, "tools_hair.png"));
    EXPECT_LT(first.height, 200);
    for (const char* kind : {"headwear", "top", "bottom", "dress", "shoes", "earring", "necklace", "bracelet"}) {
        const Size s = pngSize(find(root, std::string("tools_") + kind + ".png"));
        EXPECT_TRUE(s.width == first.width && s.height == first.height) << kind;
    }
}

TEST_F(ComponentTableContent, BrushToolTipsLieOnTheirPictures) {
    // Tip offsets from the tool's centre: the pencils up-left, the brushes straight up.
    struct Case {
        const char* file;
        double tipX, tipY;
    };
    for (const Case& c : {Case{"eyeliner.png", -68.5, 68}, Case{"eyebrow_pencil.png", -68.5, 68},
                          Case{"eyeshadow_brush.png", -68.5, 68}, Case{"blush_eyelash_1.png", 0, 90.5},
                          Case{"blush_s.png", 0, 90.5}, Case{"pen_lip_1.png", 0, 90.5}}) {
        const Size s = pngSize(find(root, c.file));
        // A tip lies on the picture if its offset is within half the size. Testing both tipX and
        // -tipX covers either side: -68.5 needs a width of at least 137. Heights are tested
        // upwards alone, as the tips listed here are all above the centre; 90.5 needs 181.
        // Dividing by 2.0 keeps the half pixel of an odd size.
        EXPECT_TRUE(s.width / 2.0 >= -c.tipX && s.width / 2.0 >= c.tipX && s.height / 2.0 >= c.tipY)
            << c.file << " " << s.width << "x" << s.height;
    }
}

} // namespace

namespace {

// The game's own reader over the generated file: the default clothes of every
// model and both shoe defaults come back, placed and untinted.
TEST_F(ComponentTableContent, TheGameReadsTheDefaultClothes) {
    kids::KDCSVManager4Salon table((root / "componet.csv").string());
    const std::pair<const char*, const char*> defaults[] = {
        {"top", "top_5"},     {"bottom", "bottom_5"}, {"top", "top_3"}, {"bottom", "bottom_3"},
        {"top", "top_2"},     {"bottom", "bottom_2"}, {"top", "top_1"}, {"bottom", "bottom_1"},
        {"shoes", "shoes_2"}, {"shoes", "shoes_4"}};
    for (const auto& [type, name] : defaults) {
        const kids::KDCSVManager4Salon::InfoList* rows = table.getInfo(type, name);
        // Fatal, because the loop below dereferences the pointer.
        ASSERT_NE(rows, nullptr) << name;
        for (const kids::SalonInfo& r : *rows) {
            EXPECT_EQ(r.colorMode, 0) << name;
            EXPECT_EQ(r.color.r + r.color.g + r.color.b, 3 * 255) << name;
            EXPECT_GT(r.texture.position.x, 0) << name;
            EXPECT_GT(r.texture.position.y, 0) << name;
            EXPECT_FLOAT_EQ(r.texture.scale, 1) << name;
        }
    }
}

} // namespace
