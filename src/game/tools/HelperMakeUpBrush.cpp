#include "game/tools/HelperMakeUpBrush.h"

#include "framework/audio/KDAudioPlayer.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"

void HelperMakeUpBrush::init(kids::KDTargetRectSprite* tool, kids::KDScribbleNode* layer) {
    bindTool(tool);
    makeUpLayer = layer;
    if (tool && layer) tool->addTargetRect(layer);
}

engine::Vec2 HelperMakeUpBrush::tipOffset() const { return kids::CFVec2(m_traits.tip, false, false); }

void HelperMakeUpBrush::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    // Each make-up layer keeps the brush the model gave it, so none is chosen here.
    kids::KDAudioPlayer::getInstance()->playEffect(m_traits.pickSound);
}

void HelperMakeUpBrush::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {
    startUseSound(m_traits.useSound);
    // The sprite moves after telling us, so a stroke covers its previous step.
    paintStroke(makeUpLayer, toolSprite, tipOffset());
}

void HelperMakeUpBrush::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }

void HelperMakeUpBrush::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }
