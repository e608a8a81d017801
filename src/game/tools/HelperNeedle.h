// HelperNeedle: the acne needle erases pimples from the model's layer "render_acne".
#pragma once
#include "game/tools/ToolHelper.h"

// Declares a drag tool that works on one scribble layer, handed to init together with the needle's
// sprite. It overrides both the target callbacks and the touch callbacks of ToolHelper, and
// tipOffset gives the working point relative to the sprite's centre.
class HelperNeedle : public ToolHelper {
public:
    HelperNeedle() = default;

    void init(kids::KDTargetRectSprite* needle, kids::KDScribbleNode* acne);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    /// The needle's point, relative to its centre (resolution-scaled).
    static engine::Vec2 tipOffset();

private:
    // Null until a layer is set. A plain pointer keeps nothing alive, so the layer has to outlast
    // its use here.
    kids::KDScribbleNode* acneLayer = nullptr;
};
