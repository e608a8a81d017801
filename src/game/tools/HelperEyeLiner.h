// HelperEyeLiner: The eyeliner pen, pictured slanting with its tip up and to the left.
// Paints the model's "eyeliner" layer (see HelperMakeUpBrush).
#pragma once
#include "game/tools/HelperMakeUpBrush.h"

class HelperEyeLiner : public HelperMakeUpBrush {
public:
    static constexpr Traits kTraits = {"eyeliner", "eyeliner_pick.mp3", "eyeliner_use.mp3",
                                       engine::Vec2(-68.5f, 68.0f)};

    HelperEyeLiner() : HelperMakeUpBrush(kTraits) {}
};
