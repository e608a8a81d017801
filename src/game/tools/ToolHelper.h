// ToolHelper: what every tool helper of the spa and make-up scenes shares. A tool is
// a sprite (a KDTargetRectSprite that is dragged, or a KDBaseSprite that is only
// tapped) plus a helper held by value in its scene; the sprite holds a plain pointer
// to the helper and turns touches into the delegate calls below.
//
//   --- protocol ---   the eight delegate calls, empty here; onItemDidEndedInTarget answers true
//   --- binding ---    bindTool / bindTapTool, modelRole, modelLayer
//   --- use sound ---  useSoundId, startUseSound, stopUseSound
//   --- strokes ---    strokePoint, paintStroke (previous to current position, plus a tip offset)
//   --- pictures ---   showPicture (a tool shows another picture file, whole)
//   --- shadow ---     setShadowVisible (the tool's child named "shadow")
//   --- not yet ---    showWhatComesFirst, wiggle (a tool touched before it can be used)
//
// A typical drag helper:
//   init:      bindTool(sprite); layer = modelLayer("render_dirty"); sprite->addTargetRect(...)
//   began:     play the pick sound; setShadowVisible(toolSprite, false); layer->setBrush(...)
//   use step:  startUseSound("x_loop.mp3"); paintStroke(layer, toolSprite, tipOffset)
//   end/cancel: stopUseSound(); setShadowVisible(toolSprite, true)
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "framework/sprites/KDTargetRectSpriteDelegate.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
class Touch;
} // namespace engine

namespace kids {
class KDBaseSprite;
class KDScribbleNode;
class KDSprite;
class KDTargetRectSprite;
} // namespace kids

class ModelRole;

class ToolHelper : public engine::Ref, public kids::KDTargetRectSpriteDelegate {
public:
    /// Name of the child a tool carries its shadow in.
    static constexpr const char* kShadowName = "shadow";

    ToolHelper() = default;
    /// Drops every notification subscription the helper made, and lets go of every sprite
    /// it is still the delegate of (see bindDelegate).
    ~ToolHelper() override;

    // --- protocol (in this order in every helper) ---
    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;

    kids::KDTargetRectSprite* getToolSprite() const { return toolSprite; }
    int getUseSoundId() const { return useSoundId; }

    // --- not yet ---
    static constexpr int kWiggleActionTag = 0x5749;
    static constexpr float kWiggleStepSeconds = 0.08f;
    static constexpr float kWiggleDegrees = 12.0f;
    /// Whether the node is wiggling now.
    static bool isWiggling(const engine::Node* node);

    // --- binding ---
    /// Makes this helper the sprite's target delegate. When the helper goes, the sprite, if
    /// it is still there and still reports here, becomes untouchable and delegate-less, so a
    /// tool that travels on with the model never calls a helper that is gone.
    void bindDelegate(kids::KDTargetRectSprite* sprite);
    /// The travelling model from the game controller (null before the spa made one).
    static ModelRole* modelRole();
    /// The model's direct child of that name when it is a KDScribbleNode, else null.
    static kids::KDScribbleNode* modelLayer(const std::string& name);
    /// The model's direct child of that name, of any kind, or null.
    static engine::Node* modelChild(const std::string& name);

    // --- strokes ---
    /// A sprite's position (in its parent's coordinates) in world coordinates, plus `tip`.
    static engine::Vec2 strokePoint(const kids::KDSprite* sprite, const engine::Vec2& position,
                                    const engine::Vec2& tip);

protected:
    /// Stores the tool in toolSprite and makes this its target delegate (and so its
    /// sprite and touch delegate).
    void bindTool(kids::KDTargetRectSprite* sprite);
    /// A tap-only tool hears its touches through the helper; toolSprite is left alone.
    void bindTapTool(kids::KDBaseSprite* sprite);

    // --- use sound ---
    /// Starts the looping use sound unless one plays already.
    void startUseSound(const std::string& name);
    /// Stops the loop when its id is positive (an id of 0 is left as it is).
    void stopUseSound();

    /// One stroke on `layer` from the tool's previous to its current position, both
    /// moved by `tip` (design units, world coordinates). Nothing without a layer, and nothing
    /// on the first step of a drag, whose previous position belongs to the drag before.
    static void paintStroke(kids::KDScribbleNode* layer, const kids::KDSprite* sprite, const engine::Vec2& tip);
    /// The same with a tip of its own for each end.
    static void paintStroke(kids::KDScribbleNode* layer, const kids::KDSprite* sprite, const engine::Vec2& fromTip,
                            const engine::Vec2& toTip);

    // --- pictures ---
    /// The sprite shows the whole of that picture file (its content size follows). A
    /// picture that does not load leaves the sprite as it was.
    static void showPicture(engine::Sprite* sprite, const std::string& fileName);

    // --- shadow ---
    /// Shows or hides the sprite's "shadow" child, when it has one.
    static void setShadowVisible(engine::Node* sprite, bool visible);

    // --- not yet ---
    /// `tool` waits for `first` (or for any of the tools named in earlier calls for it) to be
    /// used: a touch on it while it is untouchable makes each of them wiggle and plays `sound`
    /// once, so a child who can't read sees what comes first. Every tool with such a rule
    /// shows it this way. Undone when the helper goes.
    void showWhatComesFirst(kids::KDBaseSprite* tool, kids::KDBaseSprite* first, const std::string& sound);
    /// A short wiggle that ends where it began; false (nothing done) while one runs.
    static bool wiggle(engine::Node* node);

    /// The tool this helper drives. Not owned: the scene graph keeps it alive.
    kids::KDTargetRectSprite* toolSprite = nullptr;
    /// Id of the looping use sound, -1 while none plays.
    int useSoundId = -1;

private:
    void onTouchedTooEarly();

    std::vector<engine::WeakRef<kids::KDTargetRectSprite>> m_delegating;
    /// The waiting tool, the tools that come first and their sound (see showWhatComesFirst).
    engine::WeakRef<kids::KDBaseSprite> m_waitingTool;
    std::vector<engine::WeakRef<kids::KDBaseSprite>> m_firstTools;
    std::string m_firstSound;
};
