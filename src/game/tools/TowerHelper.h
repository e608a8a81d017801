// TowerHelper: the face towel. Rubbed over a fresh wet face it fades the water out
// in steps of 10 and then takes it away; once the soap or mask step is done it also
// wipes that layer off the face.
#pragma once
#include "game/tools/FaceWashHelper.h"

class TowerHelper : public FaceWashHelper {
public:
    static constexpr float kMinRubDistance = 30.0f;
    static constexpr int kFadeStep = 10;

    TowerHelper() = default;

    void init(kids::KDTargetRectSprite* faceTowel);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// The water sprite being dried, or null.
    engine::Node* getWater() const { return water; }

private:
    engine::Node* water = nullptr;
};
