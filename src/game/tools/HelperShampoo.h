// HelperShampoo: the sponge and the three shampoo bottles. A bottle tap picks the
// shampoo and wakes the sponge; rubbing the sponge over the hair grows foam bubbles
// of that shampoo where the hair picture is opaque and bright. The bubbles go into
// the game controller's foam list, which the shower head washes away.
#pragma once
#include "game/tools/SpaToolTags.h"
#include "game/tools/ToolHelper.h"

#include <vector>

class HelperShampoo : public ToolHelper {
public:
    static constexpr int kMaxBubbles = 301;
    /// A finger step of this much or less makes no foam.
    static constexpr float kMinRubDistance = 20.0f;
    static constexpr float kBubbleSpacing = 70.0f;
    static constexpr int kBubbleZOrder = 160;
    static constexpr float kPickedBottleScale = 1.2f;
    static constexpr float kHopSeconds = 1.5f;
    static constexpr float kHopHeight = 35.0f;
    static constexpr int kHops = 3;
    static constexpr float kBubbleGrowSeconds = 0.3f;
    static constexpr float kBubbleScale = 1.5f;

    HelperShampoo() = default;
    ~HelperShampoo() override;

    /// The sponge rubs `hair`; the shower head gets the foam as targets at every sponge release.
    void init(kids::KDTargetRectSprite* sponge, engine::Node* spongeShadow, kids::KDTargetRectSprite* showerHead,
              engine::Node* hair);
    /// A bottle taps through this helper; a touch on the sponge before any bottle is
    /// tapped makes the bottles wiggle with their sound.
    void addBottle(kids::KDBaseSprite* bottle);

    void onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                kids::KDTargetRectSpriteParam param) override;
    void onItemDidMovedOutTarget(kids::KDTargetRectSprite* sprite, int index) override;
    bool onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int index) override;
    void onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) override;
    void itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidEnded(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void itemTouchDidCancel(kids::KDBaseSprite* sprite, engine::Touch* touch) override;
    void onItemClicked(kids::KDSprite* sprite) override;

    /// 1 to 3, or -1 while no shampoo is picked.
    int getShampooIndex() const { return shampooIndex; }
    bool hasHairPixels() const { return !latherable.empty(); }

private:
    static bool isBottle(const kids::KDBaseSprite* sprite);
    /// Reads the hair picture as it is drawn (row r is r units above its bottom edge) and keeps
    /// which of its pixels take foam.
    void readHairPixels(engine::Node* hair);
    void makeFoam(engine::Node* hair);

    engine::Node* spongeShadow = nullptr;
    // The hair is not kept: the bath towel removes it, and the foam looks it up by name each time.
    // Of its picture only which pixels take foam is kept, not the pixels (a megabyte and more).
    std::vector<bool> latherable;
    int hairWidth = 0;
    int hairHeight = 0;
    int shampooIndex = -1;
    kids::KDTargetRectSprite* showerHead = nullptr;
};
