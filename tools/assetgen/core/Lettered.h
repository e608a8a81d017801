// The pictures that carry words, drawn for one language: the generator writes them once
// for English into res-normal and once for every other language into res-normal-CODE.
#pragma once

#include "lang/Words.h"

#include <cairo.h>

// Backgrounds are larger than the design so taller and wider screens stay covered.
constexpr int kBgW = 720, kBgH = 1280;

/// "RXL_loading.png", 640 x 960: the title and the loading line.
void drawLoading(cairo_t* cr, int w, int h, const lang::Words& words);
/// "bg_home.jpg": the title on its panel.
void drawHome(cairo_t* cr, int w, int h, const lang::Words& words);
/// "bg_select.jpg": the question over the stage rug.
void drawSelectBg(cairo_t* cr, int w, int h, const lang::Words& words);
