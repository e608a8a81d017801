// The dress-up catalogue: every clothing item of every kind, the bodies and
// default hair of the four girls. Each picture is drawn in figure space
// (Figure.h); its canvas and table position follow from where it draws, so
// the pictures, the table rows and the review can never disagree.
//
// Sections: pictures · items · catalogue
#pragma once

#include "game/popups/ItemCounts.h"

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dressup {

// --- pictures ---

using FigureDraw = std::function<void(cairo_t*)>;

struct Picture {
    std::string file;    // bare file name, e.g. "top_5.png"
    std::string folder;  // folder under the resource root, e.g. "res-normal/dressup/top"
    FigureDraw draw;     // draws in figure space
    /// Canvas centre in design units; when empty the centre of the drawn ink.
    std::optional<std::pair<double, double>> fixedCentre;
    /// Canvas size for drawings whose ink cannot be measured (hair cuts the face out); 0 = measured.
    int fixedWidth = 0, fixedHeight = 0;
};

/// Where a picture lands: its canvas size and design centre.
struct Placement {
    int width = 0, height = 0;
    double cx = 0, cy = 0;  // design units (y up)
};
Placement place(const Picture& picture);

/// Draws the picture onto a canvas of its placement.
void paint(cairo_t* cr, const Picture& picture, const Placement& at);

// --- items ---

struct Row {
    int picture;    // index into Item::pictures
    bool mirrored;  // at the picture's placement mirrored about the body's centre line
    int z;
};

struct Item {
    std::string kind;  // "top", "hair", …
    int number;        // 1 … count
    std::vector<Picture> pictures;
    std::vector<Row> rows;
    /// Drawn under the item on its icon only (a head under hair), may be empty.
    FigureDraw iconUnderlay;
    std::string name() const { return kind + "_" + std::to_string(number); }
};

// --- catalogue ---

/// A kind and its item count, as the dress-up popup counts them.
using salon::KindCount;
/// The dress-up kinds in the order of the kind strip, with their item counts.
const std::vector<KindCount>& kinds();

/// Every item, kinds in strip order, numbers ascending. Built once.
const std::vector<Item>& catalogue();

/// Body and default hair of girl 1 … 4 ("model/model_N.png", "model/hair_default_N.png").
Picture bodyPicture(int girlNumber);
Picture defaultHairPicture(int girlNumber);

/// Kind-strip button, drawn on a canvas of kButtonWidth × kButtonHeight.
constexpr int kButtonWidth = 132, kButtonHeight = 150;
void drawKindButton(cairo_t* cr, const std::string& kind);

}  // namespace dressup
