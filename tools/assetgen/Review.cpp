/*
 * Rebuilds the game's screens from the files already written under the resource root and saves
 * them as PNGs in the sheet folder, so the content has to be generated first. Small helpers turn a
 * model number, a table item or a shelf page into a list of parts, each a file name, a design
 * position and a z-order. One composer, bound to the root, paints those lists onto Cairo surfaces.
 * Design y counts upwards, with the brows at 642 and the lips at 436, whereas Cairo's y counts
 * down. The entry point folds most results into one flag and carries on after a failure, so one
 * missing picture does not hide the others.
 */
#include "Review.h"

#include "Compose.h"
#include "Layout.h"

#include "game/app/ScreenPlaces.h"
#include "game/model/ModelLayers.h"
#include "game/tools/SpaToolPlaces.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using review::Part;

// withFaceAndHair: the spa stage as built; without: what the dress-up snapshot
// holds (face, hair and the spa problems are gone by then).
std::vector<Part> spaParts(int n, bool withFaceAndHair) {
    const std::string d = "model_" + std::to_string(n) + "/", k = std::to_string(n);
    // One eye picture serves both eyes, listed at x 234 and again at x 405.5.
    std::vector<Part> parts = {
        {d + "eye_default.png", 234, 592.5, 60},           {d + "eye_default.png", 405.5, 592.5, 60},
        {d + "eyebrow_default.png", 318, 642, 70},         {d + "front_eye_white_default.png", 320, 593, 50},
        {d + "front_eyelid_default.png", 318.5, 597, 62},  {d + "front_corner_default.png", 318.5, 597, 50},
        {d + "front_eyeliner_default.png", 319, 593, 100}, {d + "front_lip_close_default.png", 320.5, 436, 80},
    };
    if (withFaceAndHair) {
        namespace ml = salon::model_layers;
        // Takes only the centre and z-order from the model's layer. Its width and height are not
        // used, so a picture written at the wrong size shows up wrong here.
        auto on = [](const std::string& name, const salon::LayerRect& r) { return Part{name, r.x, r.y, r.zOrder}; };
        const std::vector<Part> problems = {
            on("redundanthair_" + k + ".png", ml::kStrayHairs),
            on("pimple.png", ml::kAcne),
            on("aestates.png", ml::kSpots),
            {"eyepouch_" + k + ".png", 322.5, 575, 62},
            {"blackhead.png", 318.5, 499, 153},
            on("dirty.png", ml::kDirt),
        };
        parts.insert(parts.end(), problems.begin(), problems.end());
        // The face goes to the head of the list although its z-order, 65, is above the eyes at 60
        // and the eye whites at 50.
        parts.insert(parts.begin(), Part{d + "face.png", 320, 527, 65});
        parts.push_back(Part{"animation/hhair_" + k + "_1.png", 370, 464, 150});
    }
    return parts;
}

// Rows of the component table by item name: (file, position, z-order).
std::vector<Part> tableRows(const std::string& root, const std::string& item) {
    // Returns the rows in file order. An unopened table gives the same empty list as an unknown
    // item, so callers have to cope with finding no row.
    std::vector<Part> rows;
    FILE* f = std::fopen((fs::path(root) / "componet.csv").string().c_str(), "r");
    if (!f) return rows;
    char line[1024];
    // fgets hands over at most 1023 characters at a time, so a row must fit in that to be parsed
    // whole.
    while (std::fgets(line, sizeof line, f)) {
        // Starting with one empty cell keeps back() valid from the first character; nine
        // separating commas then make ten cells.
        std::vector<std::string> cells(1);
        bool quoted = false;
        for (const char* c = line; *c && *c != '\n' && *c != '\r'; ++c) {
            // Quotes are dropped and only switch the comma's meaning, so "{320,436}" in quotes
            // stays one cell, {320,436}, ready for the position scan below.
            if (*c == '"') quoted = !quoted;
            else if (*c == ',' && !quoted) cells.emplace_back();
            else cells.back() += *c;
        }
        if (cells.size() != 10 || cells[2] != item) continue;
        double x = 0, y = 0;
        // A position that does not match the pattern leaves the unread coordinates at 0.
        std::sscanf(cells[4].c_str(), "{%lf,%lf}", &x, &y);
        rows.push_back(Part{cells[3], x, y, std::atoi(cells[5].c_str()), std::atof(cells[6].c_str())});
    }
    std::fclose(f);
    return rows;
}

// The make-up stage fully painted with one pattern of each kind (and lenses), as if every layer were rubbed in.
std::vector<Part> makeUpParts(const std::string& root, int n) {
    const std::string d = "model_" + std::to_string(n) + "/", k = std::to_string(n);
    // The default brows and eyeliner are left out because painted ones take their place below. If
    // the table has no row for them, the stage shows none.
    std::vector<Part> parts = {
        {d + "face.png", 320, 527, 65},
        {d + "front_eye_white_default.png", 320, 593, 50},
        {d + "front_eyelid_default.png", 318.5, 597, 62},
        {d + "front_corner_default.png", 318.5, 597, 50},
        {d + "front_lip_close_default.png", 320.5, 436, 80},
        {"animation/hhair_" + k + "_1.png", 370, 464, 150},
    };
    struct Layer {
        const char* type;
        double x, y;
        int z;
    };
    // Painted layers use these fixed positions and z-orders; only the file name comes from the
    // table.
    const Layer layers[] = {{"lip", 320.5, 436, 120}, {"eyeshadow", 319, 597, 90}, {"eyelash", 319, 597, 110},
                            {"blush", 318, 537, 80},  {"eyebrow", 318, 642, 70},   {"eyeliner", 319, 593, 100}};
    for (const Layer& l : layers) {
        // The pattern number follows the model so the four girls differ: model 2 wears lip_6 and
        // eyeshadow_6. An item with several rows gives its last one, and an item with none is
        // skipped without failing the run.
        const std::vector<Part> rows = tableRows(root, std::string(l.type) + "_" + std::to_string(n * 3));
        if (!rows.empty()) parts.push_back(Part{rows.back().name, l.x, l.y, l.z});
    }
    // Lenses, unlike the layers above, keep the table's own positions and z-orders. Model 4 looks
    // up eye_8, and the default eyes step in only when no row is found.
    const std::vector<Part> lenses = tableRows(root, "eye_" + std::to_string(n * 2));
    if (lenses.empty()) {
        parts.push_back({d + "eye_default.png", 234, 592.5, 60});
        parts.push_back({d + "eye_default.png", 405.5, 592.5, 60});
    }
    parts.insert(parts.end(), lenses.begin(), lenses.end());
    return parts;
}

// The spa's tools on one shelf page (in screen space, the shelf at its height) or beside the
// model (kSpaBesideModel), each over its shadow, as the spa scene places them.
std::vector<Part> spaToolParts(int page) {
    using namespace salon;
    const bool standing = page == kSpaBesideModel;
    // Shelf tools have their y measured from the shelf, so its height is added; tools beside the
    // model already stand in screen coordinates.
    const double dy = standing ? 0 : kSpaShelfY;
    const int z = standing ? 9 : 10;
    std::vector<Part> parts;
    for (const SpaToolPlace& tool : kSpaToolPlaces) {
        if (tool.page != page) continue;
        // Only these two shadow kinds are drawn, at the tool's own point. Shadow and tool share
        // one z-order, so the list order alone says which lies underneath: the shadow must be
        // pushed first.
        if (tool.shadow && (tool.shadowKind == SpaShadow::OnShelf || tool.shadowKind == SpaShadow::ChildAtCentre))
            parts.push_back({tool.shadow, tool.x, tool.y + dy, z});
        parts.push_back({tool.still, tool.x, tool.y + dy, z});
    }
    return parts;
}

bool writePng(cairo_surface_t* s, const std::string& path) {
    return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// An empty sheetDir means no sheets are wanted and counts as success. Otherwise the result is
// gathered with &=, which still evaluates its right-hand side after a failure, so the remaining
// pictures are written too.
bool writeLayoutReviews(const std::string& root, const std::string& sheetDir) {
    if (sheetDir.empty()) return true;
    review::Composer composer(root);
    bool ok = true;
    // All four girls side by side at half size, one row per stage.
    cairo_surface_t* all = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 960);
    cairo_t* allCr = cairo_create(all);
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        // Spa stage over the spa background and desk, as the player sees it.
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.85, 0.93, 0.97);
        cairo_paint(cr);
        std::vector<Part> parts = spaParts(n, true);
        ok &= composer.compose(cr, parts);
        cairo_destroy(cr);
        ok &= writePng(s, (fs::path(sheetDir) / ("layout-spa-" + k + ".png")).string());
        cairo_save(allCr);
        // Moving before scaling keeps the offset in sheet pixels: model 3 starts at x 640, then
        // shrinks to 320 × 480.
        cairo_translate(allCr, (n - 1) * 320, 0);
        cairo_scale(allCr, 0.5, 0.5);
        cairo_set_source_surface(allCr, s, 0, 0);
        cairo_paint(allCr);
        cairo_restore(allCr);

        // Dress-up stage: the snapshot (spa model without face and hair) shrunk onto the body.
        cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* sc = cairo_create(snap);
        // The result is not added to ok; these parts are a subset of the spa stage's, which has
        // already been checked.
        composer.compose(sc, spaParts(n, false));
        cairo_destroy(sc);
        cairo_surface_t* d = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cr = cairo_create(d);
        cairo_set_source_rgb(cr, 0.97, 0.92, 0.96);
        cairo_paint(cr);
        // A missing body or default hair is looked up first and left out, so it does not make the
        // review fail.
        const bool haveBody = !layout::find(root, "model/model_" + k + ".png").empty();
        if (haveBody) composer.compose(cr, {{"model/model_" + k + ".png", 318, 557, 1}});
        cairo_save(cr);
        // Design y 860 becomes 100 pixels below the top. The snapshot's centre is laid on that
        // point and shrunk to about 115 × 173, covering x 260 to 376 and y 14 to 186.
        cairo_translate(cr, 318, 960 - 860);
        cairo_scale(cr, 0.18, 0.18);
        cairo_set_source_surface(cr, snap, -320, -480);
        cairo_paint(cr);
        cairo_restore(cr);
        // Composed in a later call than the body and the snapshot, so the hair covers the edge of
        // the face.
        if (!layout::find(root, "model/hair_default_" + k + ".png").empty())
            composer.compose(cr, {{"model/hair_default_" + k + ".png", 317.5, 841.5, 150}});
        cairo_destroy(cr);
        // A close-up of the head region as well, magnified.
        cairo_surface_t* z = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cr = cairo_create(z);
        cairo_set_source_surface(cr, d, 0, 0);
        cairo_paint(cr);
        // The white rectangle is 5 units larger on each side than the clipped panel, which leaves
        // a border around the close-up.
        cairo_rectangle(cr, 380, 560, 250, 390);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        cairo_rectangle(cr, 385, 565, 240, 380);
        cairo_clip(cr);
        cairo_translate(cr, 385, 565);
        cairo_scale(cr, 2.0, 2.0);
        // At double size the 240 × 380 panel shows 120 × 190 pixels of the stage. Starting at
        // column 258 it spans x 258 to 378 and y 0 to 190, just enough for the whole shrunken
        // snapshot.
        cairo_translate(cr, -258, 0);
        cairo_set_source_surface(cr, d, 0, 0);
        // Nearest keeps the enlarged pixels hard-edged. The filter belongs to the current source,
        // so it must be set after the source is chosen.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_destroy(cr);
        ok &= writePng(z, (fs::path(sheetDir) / ("layout-dressup-" + k + ".png")).string());
        cairo_save(allCr);
        cairo_translate(allCr, (n - 1) * 320, 480);
        cairo_scale(allCr, 0.5, 0.5);
        cairo_set_source_surface(allCr, z, 0, 0);
        cairo_paint(allCr);
        cairo_restore(allCr);
        cairo_surface_destroy(z);
        cairo_surface_destroy(d);
        cairo_surface_destroy(snap);
        cairo_surface_destroy(s);
    }
    cairo_destroy(allCr);
    {
        cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 480);
        cairo_t* mc = cairo_create(m);
        cairo_set_source_rgb(mc, 0.98, 0.93, 0.88);
        cairo_paint(mc);
        for (int n = 1; n <= 4; ++n) {
            cairo_save(mc);
            cairo_translate(mc, (n - 1) * 320, 0);
            cairo_scale(mc, 0.5, 0.5);
            // Drawn straight into the sheet at half scale; these stages get no full-size file of
            // their own.
            ok &= composer.compose(mc, makeUpParts(root, n));
            cairo_restore(mc);
        }
        cairo_destroy(mc);
        ok &= writePng(m, (fs::path(sheetDir) / "layout-makeup.png").string());
        cairo_surface_destroy(m);
    }
    // Screens whose pictures the code places at fixed positions.
    struct Screen {
        const char* file;
        std::vector<Part> parts;
    };
    namespace sp = salon::screen_places;
    // The bar hangs the same inset below the top edge as its outer buttons keep from the sides.
    const double barY = 960 - sp::kBarInset, nextX = 640 - sp::kBarInset;
    Screen select = {"layout-select.png",
                     {{"bg_select.jpg", 320, 480, 0},
                      {"public_btn_back.png", sp::kBarInset, barY, 200},
                      {"public_btn_more.png", sp::kBarMoreX, barY, 200}}};
    // Model 4 first and model 1 last, in front, as the scene draws them.
    for (auto m = std::rbegin(sp::kModels); m != std::rend(sp::kModels); ++m)
        select.parts.push_back({m->picture, m->x, m->y, 100});
    // The list takes a copy of select, so the models have to be added before this point.
    std::vector<Screen> screens = {
        select,
        {"layout-home.png",
         {{"bg_home.jpg", 320, 480, 0},
          {sp::kPlay.picture, sp::kPlay.x, sp::kPlay.y, 200},
          {"home_btn_more.png", 640 - sp::kHomeCornerInset, sp::kHomeCornerInset, 200},
          {"home_btn_music_on.png", sp::kHomeCornerInset, sp::kHomeCornerInset, 200}}},
    };
    Screen spaScreen = {"layout-spa-scene.png",
                        {{"bg_spa.jpg", 320, 480, 0},
                         {"model_1/face.png", 320, 527, 1},
                         {"animation/hhair_1_1.png", 370, 464, 1},
                         {"desk.png", 320, -70 + 212.5, 5},
                         {"dot_1.png", 260, 80, 10},
                         {"public_btn_list.png", sp::kBarInset, barY, 200},
                         {"public_btn_back.png", nextX - sp::kBarStep, barY, 200},
                         {"public_btn_next.png", nextX, barY, 200},
                         {"public_btn_more.png", sp::kBarMoreX, barY, 200}}};
    // The spa screen shows the tools beside the model and the shelf's first page.
    for (Part& tool : spaToolParts(salon::kSpaBesideModel)) spaScreen.parts.push_back(tool);
    for (Part& tool : spaToolParts(0)) spaScreen.parts.push_back(tool);
    screens.push_back(spaScreen);
    // The shelf's other pages, each over the desk.
    std::vector<std::vector<Part>> pages;
    // Starts at 1 because page 0 is already on the spa screen above.
    for (int page = 1; page < salon::kSpaPageCount; ++page) {
        std::vector<Part> parts = {{"bg_spa.jpg", 320, 480, 0}, {"desk.png", 320, -70 + 212.5, 5}};
        for (Part& tool : spaToolParts(page)) parts.push_back(tool);
        pages.push_back(parts);
    }
    {
        cairo_surface_t* sh =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 320 * static_cast<int>(pages.size()), 480);
        cairo_t* shc = cairo_create(sh);
        int i = 0;
        for (const std::vector<Part>& parts : pages) {
            cairo_save(shc);
            cairo_translate(shc, 320 * i++, 0);
            cairo_scale(shc, 0.5, 0.5);
            // The clip is set in design units after scaling, so a backdrop wider than 640 cannot
            // spill into the next page's column. The restore lifts it again.
            cairo_rectangle(shc, 0, 0, 640, 960);
            cairo_clip(shc);
            ok &= composer.compose(shc, parts);
            cairo_restore(shc);
        }
        cairo_destroy(shc);
        ok &= writePng(sh, (fs::path(sheetDir) / "layout-shelf.png").string());
        cairo_surface_destroy(sh);
    }
    // No backdrop colour is painted here, since each screen's list begins with its own background
    // picture.
    for (const Screen& sc : screens) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* cr = cairo_create(s);
        ok &= composer.compose(cr, sc.parts);
        cairo_destroy(cr);
        ok &= writePng(s, (fs::path(sheetDir) / sc.file).string());
        cairo_surface_destroy(s);
    }
    // Written last, though its columns were filled in the first loop; the surface outlives its
    // drawing context until it is destroyed here.
    ok &= writePng(all, (fs::path(sheetDir) / "layout-all.png").string());
    cairo_surface_destroy(all);
    return ok;
}
