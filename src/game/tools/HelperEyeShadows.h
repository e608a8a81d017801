// HelperEyeShadows: The eye-shadow brush, slanting with its tip up and to the left.
// Paints the model's "eyeshadow" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperEyeShadows : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"eyeshadow", "eyeshadow_pick.mp3", "eyeshadow_use.mp3",
                                       engine::Vec2(-68.5f, 68.0f)};

    HelperEyeShadows() : HelperMakeUpBrush(kTraits) {}
};
