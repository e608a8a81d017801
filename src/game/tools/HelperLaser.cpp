/*
 * Erases spots along the pen's path while the pen is over the spot layer, and shows a glow and
 * particles for as long as it is held. Touch began selects the erasing brush and starts the
 * effects, the in-target callback does the erasing, and the end or cancel of the touch stops the
 * effects through stopShining.
 */
#include "game/tools/HelperLaser.h"

#include "engine/scene/ParticleSystem.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"

engine::Vec2 HelperLaser::strokeStartOffset() { return kids::CFVec2(-104.5f, 81.5f); }

engine::Vec2 HelperLaser::strokeEndOffset() { return kids::CFVec2(-104.0f, 81.5f); }

void HelperLaser::init(kids::KDTargetRectSprite* laser, kids::KDScribbleNode* spots) {
    bindTool(laser);
    spotLayer = spots;
    // Erasing depends on this target: strokes are drawn from the in-target callback, not from
    // plain touch moves.
    if (laser) laser->addTargetRect(spots);
}

// --- protocol ---

void HelperLaser::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int, kids::KDTargetRectSpriteParam) {
    paintStroke(spotLayer, sprite, strokeStartOffset(), strokeEndOffset());
}

void HelperLaser::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperLaser::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperLaser::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperLaser::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    if (spotLayer) spotLayer->setBrush(kids::Scribble::BrushErase);
    if (!toolSprite) return;
    if (engine::Node* shining = toolSprite->getChildByName(kShiningName)) shining->setVisible(true);
    // The particle node is made on the first touch and then reused. If creation fails the pointer
    // stays null and the next touch tries again.
    if (!laserParticles) {
        laserParticles = engine::ParticleSystem::create("lazer.plist");
        if (laserParticles) {
            laserParticles->setPosition(kids::CFVec2(33, 198));
            toolSprite->addChild(laserParticles);
        }
    } else {
        laserParticles->resetSystem();
    }
}

void HelperLaser::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}

void HelperLaser::stopShining() {
    if (!toolSprite) return;
    if (engine::Node* shining = toolSprite->getChildByName(kShiningName)) shining->setVisible(false);
    // Stops new particles but keeps the node on the pen, ready for resetSystem at the next touch.
    if (laserParticles) laserParticles->stopSystem();
}

void HelperLaser::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) { stopShining(); }

void HelperLaser::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopShining(); }
