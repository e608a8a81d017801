/*
 * Drives the towel through one touch at a time. The touch-began handler looks up the water sprite
 * and makes it the tool's single target, and the in-target handler then fades and finally removes
 * it as the towel rubs. Touch-move handling separately erases the dirt and mask layers once their
 * finished flags are set. The `water` pointer carries over between touches, so a half-dried face
 * can be finished by a later rub.
 */
#include "game/tools/TowerHelper.h"

#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/tools/HelperShower.h"

void TowerHelper::init(kids::KDTargetRectSprite* faceTowel) {
    bindTool(faceTowel);
    watchFaceSteps();
}

// --- protocol ---

void TowerHelper::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index,
                                         kids::KDTargetRectSpriteParam param) {
    if (!water) return;
    if (param.deltaDistance <= kids::CFSize(kMinRubDistance, 0).width) return;
    // The bound keeps the uint8_t subtraction from wrapping below zero. From 255, 25 rubs lead
    // down to 5, and the 26th takes the sprite away.
    if (water->getOpacity() > 9) {
        water->setOpacity(static_cast<uint8_t>(water->getOpacity() - kFadeStep));
        return;
    }
    water->removeFromParentAndCleanup(true);
    // The node has just left the scene, so the pointer is cleared: later moves stop at the first
    // check and getWater() gives null.
    water = nullptr;
    sprite->removeTargetRect(index);
}

void TowerHelper::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool TowerHelper::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void TowerHelper::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void TowerHelper::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    auto* fresh = dynamic_cast<engine::Sprite*>(modelChild(HelperShower::kWaterName));
    // Only water at full opacity is registered. Water already partly faded keeps its existing
    // target and pointer from the earlier touch.
    if (fresh && fresh->getOpacity() == 255 && toolSprite) {
        toolSprite->removeAllTargetRects();
        toolSprite->addTargetRect(fresh);
        water = fresh;
    }
    kids::KDAudioPlayer::getInstance()->playEffect("towel_pick.mp3");
    if (dirtLayer) {
        dirtLayer->setBrush(kids::Scribble::BrushErase);
        dirtLayer->useTarget("bubble.png");
    }
    if (maskLayer) {
        maskLayer->setBrush(kids::Scribble::BrushErase);
        maskLayer->useTarget("mask_use_1.png");
        maskLayer->setBrush("brush_96.png", kids::Scribble::BrushPaint);
    }
}

void TowerHelper::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {
    if (!toolSprite) return;
    startUseSound("towel_use.mp3");
    if (soapFinished && dirtLayer) {
        // The mode is set before each stroke because touch-began leaves the mask layer in
        // BrushPaint. The two layers are checked independently, so one move can wipe both.
        dirtLayer->setBrush(kids::Scribble::BrushErase);
        paintStroke(dirtLayer, toolSprite, HelperShower::tipOffset());
    }
    if (maskFinished && maskLayer) {
        maskLayer->setBrush(kids::Scribble::BrushErase);
        paintStroke(maskLayer, toolSprite, HelperShower::tipOffset());
    }
}

void TowerHelper::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }

void TowerHelper::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }
