// HelperSoap: rubs lather ("bubble.png") onto the face's dirt layer. When the soap's own
// strokes cover more than a fifth of the lather picture at a release, the soap step is
// done: the dirt layer is marked (user data 1) and "NotifySoapFinished" is posted. The
// strokes are measured on a hidden lather layer of their own, so the dirt that the dirt
// layer shows from the start does not count.
#pragma once
#include "game/tools/ToolHelper.h"

class HelperSoap : public ToolHelper {
public:
    static constexpr float kFinishedCoverage = 0.2f;
    static constexpr const char* kFinishedNotification = "NotifySoapFinished";
    /// Name of the hidden lather layer, a child of the dirt layer.
    static constexpr const char* kLatherName = "soap_lather";

    HelperSoap() = default;

    void init(kids::KDTargetRectSprite* soap);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// What the soap has painted, measured for the finishing rule; null without a dirt layer.
    kids::KDScribbleNode* getLatherLayer() const { return latherLayer; }

private:
    kids::KDScribbleNode* dirtLayer = nullptr;
    /// Not owned: a hidden child of the dirt layer, gone with it.
    kids::KDScribbleNode* latherLayer = nullptr;
};
