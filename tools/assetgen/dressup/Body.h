// The dress-up figure itself: bodies, limbs that clothes follow, and hair.
// Everything is drawn in figure space (Figure.h).
#pragma once

#include "Draw.h"

#include <cairo.h>

namespace dressup {

constexpr double kEyeLevel = 100.0 + 0.18 * (367.5 - 480.0);  // the small face's eyes, figure y

// Outlines the clothes follow (each adds a sub-path).
void legPath(cairo_t* cr, int side);  // side −1 left, +1 right
void armPath(cairo_t* cr, int side);  // upper arm
void foreArmPath(cairo_t* cr, int side);
void torsoPath(cairo_t* cr);

/// Body of girl 1 … 4 with the bare head the small face lands on, in plain underwear.
void drawBody(cairo_t* cr, int girlNumber);

enum HairStyle { kLongStraight, kPigtails, kBob, kSidePonytail, kLongWavy, kTwinBuns, kCurlyBob, kHairStyleCount };
/// Hair around the small face: the face itself is left open, fringes stay above the brows.
void drawHair(cairo_t* cr, int style, draw::Color base, draw::Color dark, draw::Color light, draw::Color tie);
/// The girl's own hair style and colour.
void drawDefaultHair(cairo_t* cr, int girlNumber);
/// A simple head for hair icons.
void drawIconHead(cairo_t* cr);

}  // namespace dressup
