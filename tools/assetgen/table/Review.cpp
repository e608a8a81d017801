// Review pictures of the dress-up and make-up stages, composed from the files
// on disk and the table rows only, the way the game places them.
#include "table/Table.h"

#include "Compose.h"
#include "Layout.h"
#include "dressup/Wardrobe.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace table {

namespace {

using review::Composer;
using review::Part;

// Collects every row with this name, since one item can own several rows: an "eye_" lens has one
// for each eye. A name without rows is reported on stderr and gives an empty list, so the picture
// is still drawn, only without that item.
std::vector<Part> itemParts(const std::vector<Row>& rows, const std::string& name) {
    std::vector<Part> out;
    for (const Row& r : rows)
        if (r.name == name) out.push_back(Part{r.file, r.x, r.y, r.z, 1});
    if (out.empty()) std::fprintf(stderr, "assetgen review: no rows for %s\n", name.c_str());
    return out;
}

/// The make-up stage face: the spa parts that stay, with the make-up layers fully painted.
std::vector<Part> madeUpFace(const std::vector<Row>& rows, int n, int look, bool withFace) {
    // Look 0 ends early with the default eyes, brows and liner. Any other look picks numbered
    // items from the rows instead.
    const std::string d = "model_" + std::to_string(n) + "/";
    std::vector<Part> parts = {
        {d + "front_eye_white_default.png", 320, 593, 50},
        {d + "front_eyelid_default.png", 318.5, 597, 62},
        {d + "front_corner_default.png", 318.5, 597, 50},
        {d + "front_lip_close_default.png", 320.5, 436, 80},
    };
    // The dress-up snapshot leaves the face picture out, because there these layers are laid over
    // the body picture.
    if (withFace) parts.push_back({d + "face.png", 320, 527, 65});
    auto add = [&](const std::string& name) {
        for (const Part& p : itemParts(rows, name)) parts.push_back(p);
    };
    if (look == 0) {
        parts.push_back({d + "eye_default.png", 234, 592.5, 60});
        parts.push_back({d + "eye_default.png", 405.5, 592.5, 60});
        parts.push_back({d + "eyebrow_default.png", 318, 642, 70});
        parts.push_back({d + "front_eyeliner_default.png", 319, 593, 100});
        return parts;
    }
    // Look and model number together choose the items, so the models differ under the same look.
    // The remainder keeps each number between 1 and the divisor: model 1 with look 1 gives k = 2,
    // hence eye_7, eyebrow_15 and blush_23, while k = 3 wraps the eyebrow to 1 + 21 % 20 = 2.
    const int k = look + n;
    add("eye_" + std::to_string(1 + (k * 3) % 20));
    add("eyebrow_" + std::to_string(1 + (k * 7) % 20));
    add("eyeliner_" + std::to_string(1 + (k * 5) % 16));
    add("eyeshadow_" + std::to_string(1 + (k * 9) % 20));
    add("eyelash_" + std::to_string(1 + (k * 3) % 16));
    add("blush_" + std::to_string(1 + (k * 11) % 50));
    add("lip_" + std::to_string(1 + (k * 7) % 30));
    return parts;
}

// The surface stays with the caller, who must still destroy it.
bool writePng(cairo_surface_t* s, const fs::path& path) {
    return cairo_surface_write_to_png(s, path.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool writeReviews(const std::string& root, const std::string& dir, const std::vector<Row>& rows) {
    std::error_code ec;
    // With the error code this call doesn't throw. If the directory can't be made, the PNG writes
    // below fail and turn the result false.
    fs::create_directories(dir, ec);
    Composer composer(root);
    bool ok = true;
    // All outfits side by side, cropped to the figure.
    const int cropX = 190, cropY = 40, cropW = 260, cropH = 600;
    // One column for each model and one row for each outfit, 1040 × 1200 in all. It is filled cell
    // by cell in the loop and written only after it.
    cairo_surface_t* all = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4 * cropW, 2 * cropH);
    cairo_t* allCr = cairo_create(all);
    const char* defaults[4][2] = {
        {"top_5", "bottom_5"}, {"top_3", "bottom_3"}, {"top_2", "bottom_2"}, {"top_1", "bottom_1"}};
    for (int n = 1; n <= 4; ++n) {
        const std::string k = std::to_string(n);
        // Make-up stage, fully painted, over the face.
        cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* cr = cairo_create(m);
        cairo_set_source_rgb(cr, 0.99, 0.93, 0.96);
        cairo_paint(cr);
        std::vector<Part> face = madeUpFace(rows, n, 1, true);
        face.push_back({"animation/hhair_" + k + "_1.png", 370, 464, 150});
        composer.compose(cr, face);
        cairo_destroy(cr);
        // The &= always runs the write, so one failed picture doesn't keep the later ones from
        // being made.
        ok &= writePng(m, fs::path(dir) / ("makeup-" + k + ".png"));
        cairo_surface_destroy(m);

        // Dress-up stage: the snapshot of the made-up face on the body, in two outfits,
        // as the scene shows it (the model layer 70 lower), with the kind strip.
        for (int outfit = 0; outfit < 2; ++outfit) {
            // No background is painted here: a new ARGB surface is fully transparent, and it must
            // stay so around the features or the snapshot would cover the body with a rectangle.
            cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
            cairo_t* sc = cairo_create(snap);
            // The outfit index doubles as the look, so the first outfit wears the default face and
            // the second the painted one.
            composer.compose(sc, madeUpFace(rows, n, outfit, false));
            cairo_destroy(sc);

            cairo_surface_t* d = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
            cr = cairo_create(d);
            cairo_set_source_rgb(cr, 0.99, 0.93, 0.96);
            cairo_paint(cr);
            cairo_save(cr);
            // Cairo counts y downwards, so this lowers body, snapshot and clothes together. The
            // matching restore comes before the kind strip, which must not move.
            cairo_translate(cr, 0, 70);
            std::vector<Part> parts = {{"model/model_" + k + ".png", 318, 557, 1}};
            std::vector<std::string> items;
            if (outfit == 0) {
                items = {defaults[n - 1][0], defaults[n - 1][1], "shoes_2"};
                parts.push_back({"model/hair_default_" + k + ".png", 317.5, 841.5, 150});
            } else {
                // j runs 5, 10, 15, 20, spreading the picks over the catalogue: model 1 gets
                // dress_6 and hair_16, model 4 gets hair_1 because 60 % 20 is 0.
                const int j = n * 5;
                items = {"dress_" + std::to_string(1 + j % 20),          "hair_" + std::to_string(1 + (j * 3) % 20),
                         "headwear_" + std::to_string(1 + (n * 3) % 11), "earring_" + std::to_string(1 + (j * 3) % 16),
                         "necklace_" + std::to_string(1 + j % 16),       "bracelet_" + std::to_string(1 + (j * 7) % 16),
                         "shoes_" + std::to_string(1 + (j * 3) % 20)};
                // Both assignments joined by the comma belong to the if. Model 4 swaps the dress
                // in slot 0 for a top and a bottom, so the dress must stay first in the list.
                if (n == 4) items[0] = "top_" + std::to_string(8), items.push_back("bottom_12");
            }
            for (const std::string& name : items)
                for (const Part& p : itemParts(rows, name)) parts.push_back(p);
            // The snapshot sits at z 11 between the body and the clothes.
            std::vector<Part> below, above;
            // Anything with z 11 or more goes over the snapshot. Two separate compose calls are
            // needed because the snapshot is a surface painted between them, not a part.
            for (const Part& p : parts) (p.z < 11 ? below : above).push_back(p);
            composer.compose(cr, below);
            cairo_save(cr);
            // Part heights count up from the bottom of the 960 stage, so height 860 becomes 100
            // from the top. The -320, -480 source offset then puts the middle of the snapshot on
            // this point, shrunk to about 115 × 173.
            cairo_translate(cr, 318, 960 - 860);
            cairo_scale(cr, 0.18, 0.18);
            cairo_set_source_surface(cr, snap, -320, -480);
            cairo_paint(cr);
            cairo_restore(cr);
            composer.compose(cr, above);
            cairo_restore(cr);
            // The kind strip along the bottom.
            std::vector<Part> strip;
            // Parts are placed by their centre, so the first button starts 20 from the left edge
            // and the step of width plus 70 leaves gaps of 70.
            double x = 20 + dressup::kButtonWidth / 2.0;
            for (const dressup::KindCount& kc : dressup::kinds()) {
                strip.push_back({std::string("tools_") + kc.kind + ".png", x, 100, 10});
                x += dressup::kButtonWidth + 70;
            }
            composer.compose(cr, strip);
            cairo_destroy(cr);
            ok &= writePng(d, fs::path(dir) / ("outfit-" + k + "-" + std::to_string(outfit + 1) + ".png"));
            cairo_save(allCr);
            // The clip keeps the full 640 × 960 picture out of the neighbouring cells. The offset
            // brings the crop corner to the cell corner: for model 2, second outfit, the source
            // starts at (70, 560), so its pixel (190, 40) lands on (260, 600).
            cairo_rectangle(allCr, (n - 1) * cropW, outfit * cropH, cropW, cropH);
            cairo_clip(allCr);
            cairo_set_source_surface(allCr, d, (n - 1) * cropW - cropX, outfit * cropH - cropY);
            cairo_paint(allCr);
            cairo_restore(allCr);
            cairo_surface_destroy(d);
            cairo_surface_destroy(snap);
        }
    }
    cairo_destroy(allCr);
    ok &= writePng(all, fs::path(dir) / "outfits.png");

    // Every hair item on girl 1's made-up head, each with a headwear, magnified:
    // fringes must clear the brows, the face must stay open, hats must sit on the hair.
    {
        // One snapshot serves all 24 cells, so the same face appears under every hair, even where
        // the body is another model's.
        cairo_surface_t* snap = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* sc = cairo_create(snap);
        composer.compose(sc, madeUpFace(rows, 1, 1, false));
        cairo_destroy(sc);
        const int cols = 6, cellW = 200, cellH = 260;
        cairo_surface_t* h = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * cellW, 4 * cellH);
        cairo_t* hc = cairo_create(h);
        cairo_set_source_rgb(hc, 0.99, 0.93, 0.96);
        cairo_paint(hc);
        // Cells 0 to 19 show the numbered hairs, cells 20 to 23 the default hair of models 1 to 4.
        for (int i = 0; i < 24; ++i) {
            cairo_save(hc);
            cairo_rectangle(hc, (i % cols) * cellW, (i / cols) * cellH, cellW, cellH);
            cairo_clip(hc);
            // Order matters: move to the cell's top middle, magnify, then shift the figure's axis
            // x = 318 onto it. A cell shows 125 stage units across, and the face centre at 100
            // lands 170 pixels below the cell top.
            cairo_translate(hc, (i % cols) * cellW + cellW / 2.0, (i / cols) * cellH + 10);
            cairo_scale(hc, 1.6, 1.6);
            cairo_translate(hc, -318, 0);
            const int girl = i < 20 ? 1 + i % 4 : i - 19;
            std::vector<Part> parts = {{"model/model_" + std::to_string(girl) + ".png", 318, 557, 1}};
            if (i < 20) {
                for (const Part& p : itemParts(rows, "hair_" + std::to_string(i + 1))) parts.push_back(p);
                // Eleven headwears are shared among twenty hairs, so cell 11 starts again with
                // headwear_1.
                for (const Part& p : itemParts(rows, "headwear_" + std::to_string(1 + i % 11))) parts.push_back(p);
            } else {
                parts.push_back({"model/hair_default_" + std::to_string(girl) + ".png", 317.5, 841.5, 150});
            }
            std::vector<Part> below, above;
            for (const Part& p : parts) (p.z < 11 ? below : above).push_back(p);
            composer.compose(hc, below);
            cairo_save(hc);
            cairo_translate(hc, 318, 960 - 860);
            cairo_scale(hc, 0.18, 0.18);
            cairo_set_source_surface(hc, snap, -320, -480);
            cairo_paint(hc);
            cairo_restore(hc);
            composer.compose(hc, above);
            cairo_restore(hc);
        }
        cairo_destroy(hc);
        ok &= writePng(h, fs::path(dir) / "hair.png");
        cairo_surface_destroy(h);
        cairo_surface_destroy(snap);
    }

    // The brush tools with a dot where their tip offset paints.
    {
        struct Tool {
            const char* file;
            double tipX, tipY;
        };
        // The tip offsets are measured from the picture's centre with y upwards. The count of six
        // is repeated in the surface width and the loop, so a new tool needs all three changed.
        const Tool tools[] = {{"eyeliner.png", -68.5, 68},        {"eyebrow_pencil.png", -68.5, 68},
                              {"eyeshadow_brush.png", -68.5, 68}, {"blush_eyelash_1.png", 0, 90.5},
                              {"blush_s.png", 0, 90.5},           {"pen_lip_1.png", 0, 90.5}};
        cairo_surface_t* t = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 6 * 200, 240);
        cairo_t* tc = cairo_create(t);
        cairo_set_source_rgb(tc, 0.95, 0.95, 0.97);
        cairo_paint(tc);
        for (int i = 0; i < 6; ++i) {
            const double cx = 100 + i * 200, cy = 120;
            composer.compose(tc, {{tools[i].file, cx, 960 - cy, 0}});
            // The y offset is subtracted because cairo's y grows downwards: the first tool,
            // centred at (100, 120), gets its dot at (31.5, 52). The angle 6.3 is just over a full
            // turn and closes the circle.
            cairo_arc(tc, cx + tools[i].tipX, cy - tools[i].tipY, 3, 0, 6.3);
            cairo_set_source_rgb(tc, 1, 0, 0);
            cairo_fill(tc);
        }
        cairo_destroy(tc);
        ok &= writePng(t, fs::path(dir) / "tool-tips.png");
        cairo_surface_destroy(t);
    }

    // A popup as the grid lays it out: 600 × 500 window in the middle, cells of
    // 120 four abreast from the left margin 30, close button 280 right and 270 up.
    for (const char* kind : {"top", "blush"}) {
        cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 960);
        cairo_t* pc = cairo_create(p);
        cairo_set_source_rgb(pc, 0.6, 0.55, 0.6);
        cairo_paint(pc);
        std::vector<Part> parts = {{"pop_bg.png", 320, 480, 0}, {"btn_close.png", 600, 750, 20}};
        for (int i = 0; i < 12; ++i) {
            // The window's left edge is 20 and its top 730; 60 is half a cell, and the steps 135
            // and 140 leave gaps of 15 and 20. Icon 6 (i = 5) therefore sits at x = 245, y = 515.
            const double x = 20 + 30 + (i % 4) * 135 + 60, y = 730 - 15 - (i / 4) * 140 - 60;
            parts.push_back({"icon_bg.png", x, y, 1});
            parts.push_back({std::string("icon_") + kind + "_" + std::to_string(i + 1) + ".png", x, y, 2});
        }
        composer.compose(pc, parts);
        cairo_destroy(pc);
        ok &= writePng(p, fs::path(dir) / (std::string("popup-") + kind + ".png"));
        cairo_surface_destroy(p);
    }
    cairo_surface_destroy(all);
    // The composer is asked last, after every compose call, so its answer covers all the pictures.
    return ok && composer.ok();
}

}  // namespace table
