/*
 * Decides the fate of a pad when it is dropped, and takes the pads off again once both eyes are
 * covered. The two placed flags record which eye is taken, while the pad's user data records that
 * this pad is already sitting on one. A new pad either snaps to the free eye of its side or leaves
 * both the scene and the model's eyePads.
 */
#include "game/tools/HelperEyePouchInModel.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

#include <algorithm>

void HelperEyePouchInModel::init(kids::KDTargetRectSprite*, kids::KDTargetRectSprite*, kids::KDTargetRectSprite*) {}

// The eye positions, 234 and 405.5 in design units, fall on either side of the 320 dividing line.
bool HelperEyePouchInModel::isLeftSide(float x) { return x < kids::CFValue(320) + kids::DESIGN_OFFSET.x; }

engine::Vec2 HelperEyePouchInModel::leftEyePosition() { return kids::CFVec2(234, 592.5f, false, true); }

engine::Vec2 HelperEyePouchInModel::rightEyePosition() { return kids::CFVec2(405.5f, 592.5f, false, true); }

bool HelperEyePouchInModel::onItemDidEndedInTarget(kids::KDTargetRectSprite* pad, int) {
    if (!pad) return true;
    const bool newPad = pad->getUserData() != kPlacedUserData;
    // The side comes from where the pad was dropped, before any snapping moves it.
    const bool left = isLeftSide(pad->getPositionX());
    auto snap = [pad](const engine::Vec2& eye) {
        pad->runAction(engine::MoveTo::create(kSnapSeconds, eye));
        pad->setUserData(kPlacedUserData);
        // The pad can no longer be dragged, but its touch setting is left alone because a touch is
        // what starts the take-off.
        pad->setMovable(false);
        kids::KDAudioPlayer::getInstance()->playEffect(kUseSound);
    };
    if (left && !leftPlaced && newPad) {
        snap(leftEyePosition());
        // Set at once, not after the 0.3 s slide, so a second pad dropped meanwhile finds this
        // side taken.
        leftPlaced = true;
        return true;
    }
    if (!left && !rightPlaced && newPad) {
        snap(rightEyePosition());
        rightPlaced = true;
        return true;
    }
    // A pad already placed is left where it is. For a new one, pop_back relies on the dropped pad
    // being the latest that was handed out.
    if (newPad) {
        // Its side is taken: the pad goes, even when the other eye is free.
        if (ModelRole* model = modelRole(); model && !model->eyePads.empty()) model->eyePads.pop_back();
        pad->removeFromParent();
    }
    return true;
}

void HelperEyePouchInModel::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* pad) {
    if (!pad) return;
    pad->removeFromParent();
    if (ModelRole* model = modelRole(); model && !model->eyePads.empty()) model->eyePads.pop_back();
}

void HelperEyePouchInModel::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    ModelRole* model = modelRole();
    const size_t count = model ? model->eyePads.size() : 0;
    engine::log("HelperEyePouchInModel %d", static_cast<int>(count));
    // A missing model counts as zero pads, so the model is known to be non-null below this line.
    if (count <= 1) return;
    if (!leftPlaced || !rightPlaced) return;

    kids::KDAudioPlayer::getInstance()->playEffect(kUseSound);
    if (engine::Node* eyeBags = model->getChildByName("eye_pouch")) eyeBags->setVisible(false);
    for (kids::KDTargetRectSprite* pad : model->eyePads) {
        pad->runAction(engine::Sequence::create(
            {engine::FadeOut::create(kFadeSeconds), engine::CallFunc::create([this, pad] { _onRemoveCall(pad); })}));
    }
    // Freed while the old pads still fade, so new pads can be placed and another touch does not
    // start the fade twice.
    leftPlaced = false;
    rightPlaced = false;
}

void HelperEyePouchInModel::_onRemoveCall(kids::KDTargetRectSprite* pad) {
    if (!pad) return;
    if (ModelRole* model = modelRole()) {
        // Erasing by value keeps the other entries in order; it comes before removeFromParent,
        // which may destroy the pad.
        auto& pads = model->eyePads;
        pads.erase(std::remove(pads.begin(), pads.end(), pad), pads.end());
    }
    pad->removeFromParent();
}
