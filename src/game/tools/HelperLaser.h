// HelperLaser: the laser pen erases spots from the model's layer "render_aestates",
// shining ("laser_shining", a child the scene gives it) and sparkling while held.
#pragma once
#include "game/tools/ToolHelper.h"

namespace engine {
class ParticleSystem;
}

class HelperLaser : public ToolHelper {
public:
    static constexpr const char* kShiningName = "laser_shining";

    HelperLaser() = default;

    void init(kids::KDTargetRectSprite* laser, kids::KDScribbleNode* spots);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    engine::ParticleSystem* getLaserParticles() const { return laserParticles; }
    /// The beam's point at the start and at the end of a stroke (resolution-scaled); they
    /// differ by half a unit in x.
    static engine::Vec2 strokeStartOffset();
    static engine::Vec2 strokeEndOffset();

private:
    void stopShining();

    kids::KDScribbleNode* spotLayer = nullptr;
    engine::ParticleSystem* laserParticles = nullptr;
};
