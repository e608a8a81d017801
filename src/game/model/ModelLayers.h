// Where the model's painted layers lie and how big they are. Header-only and free of any
// engine type, so the content generator draws each layer's pictures to the very rectangle
// the model builds the layer with.
#pragma once

namespace salon {

/// A painted (scribble) layer of the model: its node name, its centre in design units
/// (y up, from the far edge as the model places it), its size and its z-order.
struct LayerRect {
    const char* name;
    float x, y;
    int width, height;
    int zOrder;
};

namespace model_layers {

// --- the spa stage ---
inline constexpr LayerRect kEyebrow{"eyebrow", 318, 642, 331, 60, 70};
inline constexpr LayerRect kEyeliner{"eyeliner", 319, 593, 327, 67, 100};
inline constexpr LayerRect kStrayHairs{"render_eye_brow", 318, 642, 331, 60, 71};
// What lies on the skin lies under the hair (z 150), so the hair is never drawn over: spots,
// acne, the blackheads (143, a sprite), the mask paste and the wet look, then the dirt and the
// soap lather, in that order. The shampoo foam (160) lies on the hair.
inline constexpr LayerRect kAcne{"render_acne", 318, 561, 287, 372, 142};
inline constexpr LayerRect kSpots{"render_aestates", 318, 561, 287, 372, 141};
// The mask and dirt layers are wide enough for the whole head (x 136 to 506 on the spa screen),
// so no side of what lies on the skin is cut straight.
inline constexpr LayerRect kMask{"render_mask", 320, 559, 376, 418, 144};
inline constexpr LayerRect kDirt{"render_dirty", 315, 575.5f, 384, 459, 145};

// --- the make-up stage ---
inline constexpr LayerRect kLip{"lip", 320.5f, 436, 175, 64, 120};
inline constexpr LayerRect kEyeshadow{"eyeshadow", 319, 597, 407, 139, 90};
inline constexpr LayerRect kEyelash{"eyelash", 319, 597, 337, 86, 110};
inline constexpr LayerRect kBlush{"blush", 318, 537, 429, 374, 80};

} // namespace model_layers

} // namespace salon
