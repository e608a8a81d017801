/*
 * Turns a dragged sprite into part of the model. init() gives the towel a single target over the
 * head; when a drag reaches it, the hair is removed and the same sprite changes parent, picture
 * and name and stops taking touches. A drag that ends elsewhere sends it home, as long as it still
 * has its shadow child.
 */
#include "game/tools/HelperBathTowel.h"

#include "engine/base/Log.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

engine::Rect HelperBathTowel::headRegion() {
    engine::Vec2 origin = kids::CFVec2(120, 830);
    if (ModelRole* model = modelRole()) origin = model->convertToNodeSpace(origin);
    return engine::Rect(origin, kids::CFSize(375, 135));
}

void HelperBathTowel::init(kids::KDTargetRectSprite* towel, engine::Node* hairSprite) {
    bindTool(towel);
    hair = hairSprite;
    if (!towel) return;
    towel->addTargetRect(headRegion());
    // Replaces the automatic glide back set by makeTool(); onItemDidEndedInNoneOfTarget() decides
    // about the return instead.
    towel->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeNone);
}

void HelperBathTowel::itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch*) {
    kids::KDAudioPlayer::getInstance()->playEffect(kPickSound);
    setShadowVisible(sprite, false);
}

void HelperBathTowel::onItemDidMovedInTarget(kids::KDTargetRectSprite* towel, int index,
                                             kids::KDTargetRectSpriteParam) {
    ModelRole* model = modelRole();
    if (!towel || !model) return;
    // The target goes first, so the same spot cannot trigger the change twice.
    towel->removeTargetRect(index);
    if (hair) {
        hair->removeFromParent();
        // The hair is gone for good; the pointer must not outlive it.
        hair = nullptr;
    }
    // Without this child, onItemDidEndedInNoneOfTarget() no longer sends the towel back to the
    // shelf.
    if (engine::Node* shadow = towel->getChildByName(kShadowName)) towel->removeChild(shadow, true);

    {
        // Removal drops the old parent's reference; this one holds the sprite until the model
        // takes it over.
        const engine::RefPtr<kids::KDTargetRectSprite> keep = towel; // across the move
        towel->removeFromParentAndCleanup(false);
        model->addChild(towel, kOnHeadZOrder);
    }
    towel->setPosition(kids::CFVec2(310, 800, false, true));
    showPicture(towel, kOnHeadPicture);
    towel->setName(kOnHeadName);
    // Ends the drag here: an untouchable sprite ignores the rest of the touch.
    towel->setTouchable(false);
    onHead = true;
}

void HelperBathTowel::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* towel) {
    engine::log(" HelperBathTowel::onItemDidEndedInNoneOfTarget");
    if (!towel) return;
    if (engine::Node* shadow = towel->getChildByName(kShadowName)) {
        shadow->setVisible(true);
        towel->backToStartLocation();
    }
}

void HelperBathTowel::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {
    engine::log(" HelperBathTowel::itemTouchDidEnded");
}
