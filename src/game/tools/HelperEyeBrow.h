// HelperEyeBrow: The eyebrow pencil, slanting with its tip up and to the left; it shares the eyelash brush's sounds.
// Paints the model's "eyebrow" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperEyeBrow : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"eyebrow", "eyelash_pick.mp3", "eyelash_use.mp3", engine::Vec2(-68.5f, 68.0f)};

    HelperEyeBrow() : HelperMakeUpBrush(kTraits) {}
};
