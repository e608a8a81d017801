/*
 * Erases eyebrow hairs along the path of the dragged tweezers. The eyebrow layer is both the drag
 * target and the canvas: a step over it starts the snapping and the sound and paints one stroke,
 * with the brush put into erase mode when the touch began. Release and cancel stop both again.
 */
#include "game/tools/HelperTweezer.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"

HelperTweezer::~HelperTweezer() = default;

void HelperTweezer::init(kids::KDTargetRectSprite* tweezers, kids::KDScribbleNode* eyeBrow) {
    bindTool(tweezers);
    eyeBrowLayer = eyeBrow;
    if (tweezers) tweezers->addTargetRect(eyeBrow);
}

void HelperTweezer::_showTweezerAnimation(bool show) {
    if (!toolSprite) return;
    if (!show) {
        // The action is only stopped, not dropped: snapAnimation keeps its reference, so the next
        // drag runs the same object.
        if (snapAnimation) toolSprite->stopAction(snapAnimation);
        snapping = false;
        return;
    }
    // Steps over the eyebrow call this again and again; without the guard an action already
    // running would be started a second time.
    if (snapping) return;
    if (!snapAnimation) {
        engine::Animation* animation = engine::Animation::create();
        animation->addSpriteFrameWithFile("tweezer_close.png");
        animation->addSpriteFrameWithFile("tweezer_open.png");
        // Two frames of 0.2 seconds make one shut-and-open cycle of 0.4 seconds.
        animation->setDelayPerUnit(kSnapFrameSeconds);
        animation->setLoops(kSnapRepeats);
        snapAnimation = engine::Animate::create(animation);
    }
    snapping = true;
    toolSprite->runAction(snapAnimation);
}

// --- protocol ---

void HelperTweezer::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int, kids::KDTargetRectSpriteParam) {
    _showTweezerAnimation(true);
    startUseSound("tweezers_use.mp3");
    paintStroke(eyeBrowLayer, sprite, tipOffset());
}

void HelperTweezer::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperTweezer::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperTweezer::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperTweezer::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    if (eyeBrowLayer) eyeBrowLayer->setBrush(kids::Scribble::BrushErase);
    kids::KDAudioPlayer::getInstance()->playEffect("tweezers_pick.mp3");
}

void HelperTweezer::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}

void HelperTweezer::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {
    stopUseSound();
    _showTweezerAnimation(false);
}

void HelperTweezer::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) {
    stopUseSound();
    _showTweezerAnimation(false);
}
