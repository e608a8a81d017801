/*
 * Erases pimples from the acne layer as the needle is dragged across it. Touch began puts the
 * layer into erasing mode, so it has to run before the strokes that the in-target callback paints
 * at the needle's point.
 */
#include "game/tools/HelperNeedle.h"

#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"

engine::Vec2 HelperNeedle::tipOffset() { return kids::CFVec2(-142.5f, 79.5f); }

void HelperNeedle::init(kids::KDTargetRectSprite* needle, kids::KDScribbleNode* acne) {
    bindTool(needle);
    acneLayer = acne;
    // Without this target no in-target callback would arrive for the layer, and nothing would be
    // erased.
    if (needle) needle->addTargetRect(acne);
}

// --- protocol ---

void HelperNeedle::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int, kids::KDTargetRectSpriteParam) {
    paintStroke(acneLayer, sprite, tipOffset());
}

void HelperNeedle::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperNeedle::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperNeedle::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperNeedle::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    if (acneLayer) acneLayer->setBrush(kids::Scribble::BrushErase);
    kids::KDAudioPlayer::getInstance()->playEffect("acnecream_pick.mp3");
}

// Empty because erasing is tied to being over the target, not to each finger move.
void HelperNeedle::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}

// No looping sound or effect is started by this tool, so there is nothing to stop here or on
// cancel.
void HelperNeedle::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {}

void HelperNeedle::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) {}
