// HelperBluser: The blush brush, pointing straight up.
// Paints the model's "blush" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperBluser : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"blush", "blusher_pick.mp3", "blusher_use.mp3", engine::Vec2(0.0f, 90.5f)};

    HelperBluser() : HelperMakeUpBrush(kTraits) {}
};
