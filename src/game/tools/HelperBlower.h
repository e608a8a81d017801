#pragma once
#include "game/tools/ToolHelper.h"

/// The hair dryer: from the first movement of a drag until the finger lifts (or the
/// application goes to the background) it blows: its own animation, a looping sound
/// and the model's blowing hair. It works anywhere on the screen and has no targets.
class HelperBlower : public ToolHelper {
public:
    static constexpr int kBlowActionTag = 2020;
    static constexpr float kFrameSeconds = 0.2f;
    static constexpr const char* kRestPicture = "blower.png";
    static constexpr const char* kUseSound = "hairdry_use_loop.mp3";

    void init(kids::KDTargetRectSprite* dryer);

    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    bool isBlowing() const { return blowing; }

private:
    void stopBlowing();

    bool blowing = false;
};
