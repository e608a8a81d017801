/*
 * Hands out eye pads from the dish and steers each one with the touch that created it. A touch on
 * a slice creates a pad under the finger and appends it to the model's eyePads; later phases of
 * that touch go to the last pad in the list. Pads report to padsOnFace, while m_padsModel
 * remembers whose list the destructor must empty.
 */
#include "game/tools/HelperEyePouch.h"

#include "engine/base/Log.h"
#include "engine/events/Touch.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

#include <cstdio>

HelperEyePouch::~HelperEyePouch() {
    // The model can outlive this helper, so its list must not keep pointers to pads that go away
    // with the spa's layer.
    if (ModelRole* model = m_padsModel) model->eyePads.clear();
}

void HelperEyePouch::init(kids::KDBaseSprite* slice1, kids::KDBaseSprite* slice2, kids::KDBaseSprite* slice3) {
    for (kids::KDBaseSprite* slice : {slice1, slice2, slice3}) bindTapTool(slice);
}

void HelperEyePouch::itemTouchDidBegan(kids::KDBaseSprite* slice, engine::Touch* touch) {
    ModelRole* model = modelRole();
    if (!slice || !touch || !model || !model->getParent()) return;
    engine::Node* eyeBags = model->getChildByName("eye_pouch");
    kids::KDAudioPlayer::getInstance()->playEffect(kPickSound);

    char picture[64];
    // Pictures count from 1: a slice tagged TAG_SPA_EYE_PAD_1 gives "eyepad_use_1.png", the next
    // tag gives 2.
    std::snprintf(picture, sizeof picture, kPadPattern, slice->getTag() - (TAG_SPA_EYE_PAD_1 - 1));
    kids::KDTargetRectSprite* pad = kids::KDTargetRectSprite::create(picture);
    if (!pad) return;
    if (eyeBags) pad->addTargetRect(eyeBags);
    pad->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeNone);
    padsOnFace.bindDelegate(pad);
    pad->setTouchable(true);
    pad->setCollisionRect(kids::CFRect(0, 0, 120, 120));

    model->eyePads.push_back(pad);
    m_padsModel = model;
    engine::Node* stage = model->getParent();
    // The pad becomes a sibling of the model, so the finger's location is converted into the space
    // of the model's parent.
    pad->setPosition(stage->convertToNodeSpace(touch->getLocation()));
    stage->addChild(pad, kPadZOrder);
    engine::log("HelperEyePouch %d", static_cast<int>(model->eyePads.size()));
}

void HelperEyePouch::forwardToLastPad(Phase phase, engine::Touch* touch) {
    ModelRole* model = modelRole();
    if (!model || model->eyePads.empty()) return;
    kids::KDTargetRectSprite* pad = model->eyePads.back();
    switch (phase) {
    case Phase::Moved: pad->onTouchMoved(touch, nullptr); break;
    case Phase::Ended: pad->onTouchEnded(touch, nullptr); break;
    case Phase::Cancelled: pad->onTouchCancelled(touch, nullptr); break;
    }
}

void HelperEyePouch::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch* touch) {
    forwardToLastPad(Phase::Moved, touch);
}

void HelperEyePouch::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch* touch) {
    forwardToLastPad(Phase::Ended, touch);
}

void HelperEyePouch::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch* touch) {
    forwardToLastPad(Phase::Cancelled, touch);
}
