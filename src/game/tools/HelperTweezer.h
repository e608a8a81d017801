// HelperTweezer: plucks the stray eyebrow hairs by erasing the model's layer
// "render_eye_brow" at the tweezers' tips, snapping open and shut while they work.
#pragma once
#include "engine/actions/Action.h"
#include "game/tools/ToolHelper.h"

class HelperTweezer : public ToolHelper {
public:
    static constexpr float kSnapFrameSeconds = 0.2f;
    /// Repeats of the snap; in effect until the tweezers are let go.
    static constexpr unsigned kSnapRepeats = 2147483647u;

    HelperTweezer() = default;
    ~HelperTweezer() override;

    void init(kids::KDTargetRectSprite* tweezers, kids::KDScribbleNode* eyeBrow);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// Starts the snapping once (further calls while it snaps do nothing) or stops it,
    /// leaving whichever frame shows.
    void _showTweezerAnimation(bool show);

    bool isSnapping() const { return snapping; }
    engine::Action* getSnapAnimation() const { return snapAnimation; }
    /// The tips, relative to the tweezers' centre (not resolution-scaled).
    static engine::Vec2 tipOffset() { return engine::Vec2(-101, 58); }

private:
    kids::KDScribbleNode* eyeBrowLayer = nullptr;
    engine::RefPtr<engine::Action> snapAnimation;
    bool snapping = false;
};
