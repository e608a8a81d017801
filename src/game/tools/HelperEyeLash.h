// HelperEyeLash: The eyelash brush, pointing straight up.
// Paints the model's "eyelash" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperEyeLash : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"eyelash", "eyelash_pick.mp3", "eyelash_use.mp3", engine::Vec2(0.0f, 90.5f)};

    HelperEyeLash() : HelperMakeUpBrush(kTraits) {}
};
