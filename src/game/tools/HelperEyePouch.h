#pragma once
#include "game/tools/HelperEyePouchInModel.h"
#include "game/tools/SpaToolTags.h"

/// The three cucumber slices in the dish (tap-only sprites tagged TAG_SPA_EYE_PAD_1 to _3). A
/// touch on a slice hands out a new pad at the finger; the rest of that touch drives
/// the pad, which then reports where it was dropped to padsOnFace.
class HelperEyePouch : public ToolHelper {
public:
    static constexpr int kPadZOrder = 180;
    static constexpr const char* kPadPattern = "eyepad_use_%d.png";
    static constexpr const char* kPickSound = "cucumber_pick.mp3";

    /// The pads are children of the spa's layer and go with it (and with this helper):
    /// they leave the model's list, which travels on.
    ~HelperEyePouch() override;

    void init(kids::KDBaseSprite* slice1, kids::KDBaseSprite* slice2, kids::KDBaseSprite* slice3);

    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    HelperEyePouchInModel& getPadsOnFace() { return padsOnFace; }

private:
    enum class Phase { Moved, Ended, Cancelled };
    /// Hands a phase of the slice's touch on to the newest pad.
    void forwardToLastPad(Phase phase, engine::Touch* touch);

    HelperEyePouchInModel padsOnFace;
    /// The model the pads were handed out to.
    engine::WeakRef<ModelRole> m_padsModel;
};
