#pragma once
#include "game/tools/ToolHelper.h"

/// The bath towel: the moment its working spot reaches the model's head it replaces
/// the hair and stays on the head as a wrapped towel ("bath_towel" in the model),
/// out of reach of further touches. Dropped elsewhere it glides back to the shelf.
class HelperBathTowel : public ToolHelper {
public:
    static constexpr int kOnHeadZOrder = 170;
    static constexpr const char* kOnHeadName = "bath_towel";
    static constexpr const char* kOnHeadPicture = "hat.png";
    static constexpr const char* kPickSound = "towel_pick.mp3";

    /// `hair` is the model's hair sprite (not owned; may be null).
    void init(kids::KDTargetRectSprite* towel, engine::Node* hair);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// The head region the towel is aimed at, in world coordinates.
    static engine::Rect headRegion();
    bool isOnHead() const { return onHead; }

private:
    engine::Node* hair = nullptr;
    bool onHead = false;
};
