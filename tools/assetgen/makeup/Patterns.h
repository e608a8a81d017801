// The make-up patterns: one picture per make-up kind and number, drawn at the
// size of the model's make-up layer of that kind so that painting reveals it
// exactly on the lips, lids, lashes, cheeks, brows and lash line; and the
// coloured lenses, worn in place of the default eyes.
//
// Pattern drawings use spa-screen coordinates (model/ModelLook.h).
#pragma once

#include "game/popups/ItemCounts.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace makeup {

/// A make-up layer of the model: where it sits and how big it is (design units, y up).
struct Layer {
    const char* kind;
    double x, y;
    int width, height;
    int z;
    int count;  // patterns offered by the popup
};
/// The six painted kinds, in the popup order of the shelf.
const std::vector<Layer>& layers();

struct Pattern {
    std::string kind;
    int number;
    std::string file;    // e.g. "lip_3.png"
    std::string folder;  // e.g. "makeup/lip"
    const Layer* layer;
    std::function<void(cairo_t*)> draw;  // spa-screen coordinates
    std::function<void(cairo_t*)> icon;  // spa-screen coordinates, fitted into the icon
    std::string name() const { return kind + "_" + std::to_string(number); }
};
const std::vector<Pattern>& patterns();

// --- lenses ("eye" items: two rows each, one per eye) ---

constexpr int kLensCount = salon::item_counts::countOf(salon::item_counts::kMakeUp, "eye");
constexpr int kLensSize = 76;                                         // as the default eye picture
constexpr double kLeftEyeX = 234, kRightEyeX = 405.5, kEyeY = 592.5;  // design positions of the eyes
constexpr int kEyeZ = 60;
/// Draws lens n centred on (cx, cy).
void drawLens(cairo_t* cr, int n, double cx, double cy);

}  // namespace makeup
