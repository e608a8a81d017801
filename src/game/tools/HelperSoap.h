// HelperSoap: rubs lather ("bubble.png") onto the face's dirt layer. When more than a
// fifth of the lather picture is covered at a release, the soap step is done: the
// dirt layer is marked (user data 1) and "NotifySoapFinished" is posted.
#pragma once
#include "game/tools/ToolHelper.h"

class HelperSoap : public ToolHelper {
public:
    static constexpr float kFinishedCoverage = 0.2f;
    static constexpr const char* kFinishedNotification = "NotifySoapFinished";

    HelperSoap() = default;

    void init(kids::KDTargetRectSprite* soap);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index, kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

private:
    kids::KDScribbleNode* dirtLayer = nullptr;
};
