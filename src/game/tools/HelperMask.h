// HelperMask: three brushes, each painting its own face mask into the model's mask
// layer. Taking up a different brush than last time clears the canvas first, so
// only one mask is ever on the face. Every release posts "NotifyMaskFinished".
#pragma once
#include "game/tools/SpaToolTags.h"
#include "game/tools/ToolHelper.h"

class HelperMask : public ToolHelper {
public:
    static constexpr const char* kFinishedNotification = "NotifyMaskFinished";

    HelperMask() = default;

    /// Any brush may be null (its picture was missing); the others still work.
    void init(kids::KDTargetRectSprite* brush1, kids::KDTargetRectSprite* brush2, kids::KDTargetRectSprite* brush3);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    int getLastBrushTag() const { return lastBrushTag; }
    /// Where the bristles touch the face, relative to the brush's centre (not resolution-scaled).
    static engine::Vec2 tipOffset() { return engine::Vec2(0, 110); }

private:
    kids::KDScribbleNode* maskLayer = nullptr;
    int lastBrushTag = -1;
};
