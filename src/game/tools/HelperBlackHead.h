// HelperBlackHead: the blackhead strip. Dropped on the nose, the shelf strip hides
// and freezes, an applied strip ("nasalpaste_use") is stuck over the blackheads and
// they fade away. Touching the applied strip peels it off: it curls up, slides away
// and the shelf strip comes back, usable again.
#pragma once
#include "game/tools/ToolHelper.h"

class HelperBlackHead : public ToolHelper {
public:
    static constexpr const char* kAppliedName = "nasalpaste_use";
    static constexpr int kAppliedZOrder = 500;
    static constexpr float kStickSeconds = 0.4f;
    static constexpr float kBlackHeadFadeSeconds = 1.0f;
    static constexpr float kPeelFrameSeconds = 0.2f;
    static constexpr float kPeelSlideSeconds = 0.5f;
    static constexpr float kPeelSlideX = 500.0f;
    /// The blackheads fade only while more visible than this.
    static constexpr int kVisibleOpacity = 10;

    HelperBlackHead() = default;
    ~HelperBlackHead() override;

    /// Retains the strip; its target is the blackhead sprite's rectangle.
    void init(kids::KDTargetRectSprite* strip, engine::Node* blackHeadNode);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// The strip on the nose, or null.
    kids::KDTargetRectSprite* getAppliedStrip() const;
    bool isPeeling() const { return peeling; }

private:
    void applyStrip();
    void peel(kids::KDTargetRectSprite* applied);
    /// The peeled strip is gone; the shelf strip is back home, movable and shown.
    void onPeeled(engine::Node* applied);

    engine::Node* blackHead = nullptr;
    bool peeling = false;
    /// The shelf strip, kept alive for as long as the helper is.
    engine::RefPtr<kids::KDTargetRectSprite> m_keptStrip;
};
