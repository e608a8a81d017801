// The whole spa-stage model of one girl (no problems), for pictures that show
// her outside the spa: model select, title art.
#pragma once

#include <cairo.h>

/// Draws girl n (1..4) in spa-screen coordinates: hair, face and features.
void drawPortrait(cairo_t* cr, int n);
