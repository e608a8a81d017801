// HelperLips: The lipstick, pointing straight up.
// Paints the model's "lip" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperLips : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"lip", "lip_pick.mp3", "lip_use.mp3", engine::Vec2(0.0f, 90.5f)};

    HelperLips() : HelperMakeUpBrush(kTraits) {}
};
