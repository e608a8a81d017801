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
    if (!makeUpLayer || !toolSprite) return;
    // The sprite moves after telling us, so a stroke covers its previous step. Before the
    // first step of a drag the sprite's previous position is left from the last drag (or
    // unset), and a stroke from there would streak across the face: paint the tip's spot.
    const engine::Vec2 tip = tipOffset();
    const engine::Vec2 to = strokePoint(toolSprite, toolSprite->getPosition(), tip);
    const engine::Vec2 from =
        toolSprite->getMoveCount() > 0 ? strokePoint(toolSprite, toolSprite->getPriviousPosition(), tip) : to;
    makeUpLayer->paint(from, to);
}

void HelperMakeUpBrush::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }

void HelperMakeUpBrush::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }
