#pragma once
#include "game/tools/ToolHelper.h"

/// The delegate of every cucumber pad: snaps a pad dropped on the eye region onto the
/// free eye of its side (a pad with no free place on its side is thrown away), and
/// when both eyes are covered a touch on either pad takes both off and the eye bags
/// are gone. The pads are listed, oldest first, in the model's eyePads.
class HelperEyePouchInModel : public ToolHelper {
public:
    static constexpr float kSnapSeconds = 0.3f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kUseSound = "cucumber_use.mp3";
    /// User data of a pad that sits on an eye.
    static constexpr int kPlacedUserData = 1;

    /// Does nothing: the pads are made and bound by HelperEyePouch.
    void init(kids::KDTargetRectSprite* pad1, kids::KDTargetRectSprite* pad2, kids::KDTargetRectSprite* pad3);

    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// The end of a pad's take-off fade: the pad leaves its parent and the model's list
    /// (and only it: a pad taken from the dish meanwhile stays in the list).
    void _onRemoveCall(kids::KDTargetRectSprite* pad);

    bool isLeftPlaced() const { return leftPlaced; }
    bool isRightPlaced() const { return rightPlaced; }

    /// Whether a pad at x (in its parent) lies on the model's left half.
    static bool isLeftSide(float x);
    static engine::Vec2 leftEyePosition();
    static engine::Vec2 rightEyePosition();

private:
    bool leftPlaced = false;
    bool rightPlaced = false;
};
