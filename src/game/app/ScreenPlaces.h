// Where the pictures of the model choice, the home screen and the top button bar stand.
// Header-only and free of any engine type, so the scenes place them from here and the
// content generator's review sheets draw them at the very same places.
#pragma once

namespace salon::screen_places {

/// A picture's centre in design units (y up).
struct Place {
    const char* picture;
    float x, y;
};

// --- the model choice (y from the far edge, as the model's) ---
/// The four models, model 1 first.
inline constexpr Place kModels[] = {
    {"model_1.png", 353, 238}, {"model_2.png", 196, 303}, {"model_3.png", 474, 312}, {"model_4.png", 278, 409}};

// --- the home screen ---
/// The play button (y from the far edge).
inline constexpr Place kPlay{"home_btn_play.png", 319, 322};
/// The music switch stands this far in from the near left corner, "more games" from the near right one.
inline constexpr float kHomeCornerInset = 97.5f;

// --- the top button bar ---
/// The bar's buttons stand this far below the top edge; the first (list or back) and the
/// last (next) this far in from the sides.
inline constexpr float kBarInset = 61.5f;
/// "More games", beside the first button.
inline constexpr float kBarMoreX = 164.5f;
/// "Previous" stands this far left of "next".
inline constexpr float kBarStep = 103.0f;

} // namespace salon::screen_places
