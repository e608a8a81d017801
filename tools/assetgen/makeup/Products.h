// The make-up products on the shelf and the six brush tools the player drags.
//
// A tool's painting point is its centre plus its tip offset (design units,
// y up). The pencils' (−68.5, 68) puts the tip up and to the left, so they
// are drawn slanting; the brushes' (0, 90.5) puts it straight above.
#pragma once

#include "lang/Words.h"

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace makeup {

struct Art {
    std::string file;
    int width, height;
    std::function<void(cairo_t*)> draw;
};

constexpr int kSlantedSize = 170;  // square canvas of the slanted tools
constexpr double kSlantedTipX = -68.5, kSlantedTipY = 68;
constexpr int kUprightWidth = 90, kUprightHeight = 200;
constexpr double kUprightTipY = 90.5;

/// The lens case on the shelf: its lids carry the words for left and right.
inline constexpr const char* kLensCaseFile = "lenses_box.png";
constexpr int kLensCaseWidth = 132, kLensCaseHeight = 90;
void drawLensCase(cairo_t* cr, const lang::Words& words);

/// The six brush tools: "eyeliner.png", "eyebrow_pencil.png", "eyeshadow_brush.png",
/// "blush_eyelash_1.png", "blush_s.png", "pen_lip_1.png".
std::vector<Art> tools();
/// The shelf products and the shelf's decoration "eyelash.png".
std::vector<Art> shelf();

}  // namespace makeup
