// Every picture with words once more for each language but English, under the same names in
// res-normal-CODE, each language's dialog-text table, and the review sheet that puts the
// languages side by side.
#include "Draw.h"
#include "Generator.h"
#include "Layout.h"
#include "Stations.h"
#include "core/Lettered.h"
#include "game/app/TextKeys.h"
#include "lang/Words.h"
#include "makeup/Products.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Lettered {
    std::string folder, name;
    int width, height;
    std::function<void(cairo_t*, const lang::Words&)> draw;
};

const std::vector<Lettered>& letteredPictures() {
    static const std::vector<Lettered> pictures = {
        {"RXL_loading", "RXL_loading/RXL_loading.png", 640, 960,
         [](cairo_t* cr, const lang::Words& w) { drawLoading(cr, 640, 960, w); }},
        {"ui/bg", "bg_home.jpg", kBgW, kBgH, [](cairo_t* cr, const lang::Words& w) { drawHome(cr, kBgW, kBgH, w); }},
        {"ui/bg", "bg_select.jpg", kBgW, kBgH,
         [](cairo_t* cr, const lang::Words& w) { drawSelectBg(cr, kBgW, kBgH, w); }},
        {"makeup", makeup::kLensCaseFile, makeup::kLensCaseWidth, makeup::kLensCaseHeight, makeup::drawLensCase},
    };
    return pictures;
}

// One row per key of the game, every text quoted (the table reader has no escape for a quote).
std::string dialogTable(const lang::Words& words, int& failures) {
    std::string csv = "key,text\n";
    for (const char* key : salon::textkey::kAll) {
        // The title is the pictures' lettering; the window and the menu entry show the same words.
        const std::string* text = key == std::string(salon::textkey::kTitle) ? &words.title : nullptr;
        for (const auto& [k, t] : words.dialog)
            if (k == key) text = &t;
        if (!text || text->find('"') != std::string::npos || text->find('\n') != std::string::npos) {
            std::fprintf(stderr, "assetgen: %s: dialog text \"%s\" missing or not writable\n", words.code.c_str(), key);
            ++failures;
            continue;
        }
        csv += std::string(key) + ",\"" + *text + "\"\n";
    }
    return csv;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    return cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           h == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<size_t>(h) * stride) == 0;
}

constexpr double kReviewScale = 0.3;
constexpr int kReviewLabel = 34;

// Rows are the pictures, columns the languages, English first; each cell at the same scale.
void writeReview(const std::string& sheetDir, const std::vector<std::vector<cairo_surface_t*>>& cells, int& failures) {
    const auto& pictures = letteredPictures();
    const auto& languages = lang::all();
    double cellW = 0;
    for (const Lettered& p : pictures) cellW = std::max(cellW, p.width * kReviewScale + 16);
    // Small pictures (the lens case) are shown larger, up to the cell's width.
    std::vector<double> rowScale, rowH;
    for (const Lettered& p : pictures) {
        rowScale.push_back(std::max(kReviewScale, std::min(1.5, (cellW - 16) / p.width)));
        rowH.push_back(p.height * rowScale.back() + 12);
    }
    double height = kReviewLabel;
    for (double h : rowH) height += h;
    const int W = static_cast<int>(cellW * languages.size()), H = static_cast<int>(height);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.97, 0.97, 0.98);
    cairo_paint(cr);
    for (size_t l = 0; l < languages.size(); ++l) {
        draw::label(cr, languages[l].code, cellW * (l + 0.5), kReviewLabel / 2.0, 18, draw::palette::outline);
        double y = kReviewLabel;
        for (size_t p = 0; p < pictures.size(); ++p) {
            cairo_save(cr);
            cairo_translate(cr, cellW * l + 8, y);
            cairo_scale(cr, rowScale[p], rowScale[p]);
            cairo_set_source_surface(cr, cells[l][p], 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            y += rowH[p];
        }
    }
    cairo_destroy(cr);
    std::error_code ec;
    std::filesystem::create_directories(sheetDir, ec);  // the station sheets are written after this one
    const std::string path = (std::filesystem::path(sheetDir) / "languages.png").string();
    if (cairo_surface_write_to_png(sheet, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        ++failures;
    }
    cairo_surface_destroy(sheet);
}

}  // namespace

int generateLocalized(Generator& gen, const std::string& sheetDir) {
    int failures = 0;
    std::vector<std::vector<cairo_surface_t*>> cells;
    for (const lang::Words& words : lang::all()) {
        const bool english = words.code == lang::english().code;
        // Without the CJK font (already warned about) the language is left out; the content test fails on it.
        if (words.ownFace && !lang::faceFor(words)) continue;
        for (const std::string* text : {&words.title, &words.loading, &words.question, &words.left, &words.right}) {
            const std::string missing = lang::missingGlyphs(words, *text);
            if (missing.empty()) continue;
            std::fprintf(stderr, "assetgen: %s: the lettering face cannot draw \"%s\" of \"%s\"\n", words.code.c_str(),
                         missing.c_str(), text->c_str());
            ++failures;
        }
        if (!english) gen.sheet("language-" + words.code);
        cells.emplace_back();
        for (const Lettered& p : letteredPictures()) {
            cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
            cairo_t* cr = cairo_create(s);
            p.draw(cr, words);
            cairo_destroy(cr);
            // English is written by its station; here it is drawn for the review only. A language
            // whose words draw the English picture (German "L" and "R") shares it.
            const size_t index = cells.back().size();
            if (!english && !samePixels(s, cells.front()[index]))
                gen.image(layout::localized(words.code, p.folder, p.name), s);
            cells.back().push_back(s);
        }
        if (!english)
            gen.text(layout::localized(words.code, "ui/public", salon::textkey::kTableFile),
                     dialogTable(words, failures));
    }
    if (!sheetDir.empty() && cells.size() == lang::all().size()) writeReview(sheetDir, cells, failures);
    for (auto& row : cells)
        for (cairo_surface_t* s : row) cairo_surface_destroy(s);
    return failures;
}
