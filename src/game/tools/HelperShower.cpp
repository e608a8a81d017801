/*
 * Turns a drag of the shower head into running water, popped foam and a rinsed face. A touch
 * starts the emitter, the looping sound and the hair animation; each move then erases whichever
 * face layer has finished its step, while target hits remove bubbles from the foam list shared
 * through the game controller. Release and cancel both go through stopWater, but only a release
 * leaves the face wet.
 */
#include "game/tools/HelperShower.h"

#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/app/GameController.h"
#include "game/model/ModelRole.h"

void HelperShower::init(kids::KDTargetRectSprite* showerHead) {
    bindTool(showerHead);
    watchFaceSteps();
}

// --- protocol ---

void HelperShower::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int index, kids::KDTargetRectSpriteParam) {
    // This is a reference, so the erase below shortens the game controller's own list and not a
    // copy.
    engine::Vector<engine::Node*>& foam = GameController::getInstance()->foamBubbles;
    if (foam.empty() || index < 0 || static_cast<size_t>(index) >= foam.size()) return;
    // Bubble i is target i: both lists shrink together.
    foam.at(static_cast<size_t>(index))->removeFromParent();
    // The node is detached first because after this erase the same index names the next bubble:
    // with three bubbles, erasing index 1 moves bubble 2 into its place.
    foam.erase(static_cast<size_t>(index));
    sprite->removeTargetRect(index);
}

void HelperShower::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperShower::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperShower::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperShower::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    if (!toolSprite) return;
    if (!waterParticles) {
        // Created on the first touch as a child of the tool, so it follows the drag. If loading
        // fails the pointer stays null and the next touch tries again.
        waterParticles = engine::ParticleSystem::create("bath_water.plist");
        if (waterParticles) {
            waterParticles->setPosition(engine::Vec2(0, 0));
            toolSprite->addChild(waterParticles);
        }
    } else {
        waterParticles->resetSystem();
    }
    kids::KDAudioPlayer* audio = kids::KDAudioPlayer::getInstance();
    audio->playEffect("showerhead_pick.mp3");
    // The id is about to be overwritten, and a loop still running under the old id could no longer
    // be stopped.
    stopUseSound();
    useSoundId = static_cast<int>(audio->playEffectLoop("showerhead_use.mp3"));
    if (ModelRole* model = modelRole()) model->showWaterFlowAnimOfHair(true);
    if (maskLayer) maskLayer->setBrush("brush_96.png", kids::Scribble::BrushPaint);
    setShadowVisible(toolSprite, false);
}

void HelperShower::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {
    if (!toolSprite) return;
    // HelperSoap sets this mark at a release once its lather covers enough; until then the water
    // leaves the layer alone.
    if (dirtLayer && dirtLayer->getUserData() == 1) {
        dirtLayer->setBrush(kids::Scribble::BrushErase);
        paintStroke(dirtLayer, toolSprite, tipOffset());
    }
    if (maskFinished && maskLayer) {
        // Set on every step, since itemTouchDidBegan left this brush in paint mode.
        maskLayer->setBrush(kids::Scribble::BrushErase);
        paintStroke(maskLayer, toolSprite, tipOffset());
    }
}

void HelperShower::stopWater() {
    stopUseSound();
    if (ModelRole* model = modelRole()) model->showWaterFlowAnimOfHair(false);
    if (waterParticles) waterParticles->stopSystem();
    setShadowVisible(toolSprite, true);
}

void HelperShower::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {
    stopWater();
    ModelRole* model = modelRole();
    // A water sprite already on the model is kept, so repeated rinses do not stack several.
    if (!model || dynamic_cast<engine::Sprite*>(model->getChildByName(kWaterName))) return;
    if (engine::Sprite* water = engine::Sprite::create("water.png")) {
        water->setPosition(kids::CFVec2(300, 590, false, true));
        model->addChild(water, kWaterZOrder, kWaterName);
    }
}

void HelperShower::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopWater(); }
