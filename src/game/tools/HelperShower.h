// HelperShower: the shower head. While held, water runs from it and down the hair;
// its working spot washes away the foam bubbles that existed at the last sponge
// release; once the soap or mask step is done it rinses that layer off the face;
// each use leaves the face wet (a "water" sprite the face towel dries).
#pragma once
#include "game/model/ModelLayers.h"
#include "game/tools/FaceWashHelper.h"

namespace engine {
class ParticleSystem;
}

class HelperShower : public FaceWashHelper {
public:
    /// On the skin with the masks, under the hair.
    static constexpr int kWaterZOrder = salon::model_layers::kMask.zOrder;
    static constexpr const char* kWaterName = "water";

    HelperShower() = default;

    void init(kids::KDTargetRectSprite* showerHead);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    engine::ParticleSystem* getWaterParticles() const { return waterParticles; }

    /// Where the water meets the face, relative to the shower head's centre (not resolution-scaled).
    static engine::Vec2 tipOffset() { return engine::Vec2(-55, -20); }

private:
    /// The water stops, the hair stops running, the shadow comes back.
    void stopWater();

    engine::ParticleSystem* waterParticles = nullptr;
};
