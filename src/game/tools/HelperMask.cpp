/*
 * Paints one of three masks into a single shared layer, chosen by the tag of the brush that is
 * touched. Touch began sets up the layer's brush and mask picture, each move adds a stroke, and a
 * release posts the finished notification. The layer is looked up once in init, so the model must
 * already have it by then.
 */
#include "game/tools/HelperMask.h"

#include "engine/base/NotificationCenter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"

#include <string>

void HelperMask::init(kids::KDTargetRectSprite* brush1, kids::KDTargetRectSprite* brush2,
                      kids::KDTargetRectSprite* brush3) {
    maskLayer = modelLayer("render_mask");
    for (kids::KDTargetRectSprite* brush : {brush1, brush2, brush3}) {
        if (!brush) continue;
        bindDelegate(brush);
        brush->addTargetRect(maskLayer);
    }
}

// --- protocol ---

void HelperMask::onItemDidMovedInTarget(kids::KDTargetRectSprite*, int, kids::KDTargetRectSpriteParam) {}

void HelperMask::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperMask::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperMask::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperMask::itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch*) {
    // A null sprite gets tag -1, which the range check below turns away together with foreign
    // tags.
    const int tag = sprite ? sprite->getTag() : -1;
    if (tag < TAG_SPA_MASK_1 || tag > TAG_SPA_MASK_3) return;
    kids::KDAudioPlayer::getInstance()->playEffect("mask_pick.mp3");
    if (!maskLayer) return;
    maskLayer->setBrush(kids::Scribble::BrushPaint);
    maskLayer->setBrush("solid_32.png", kids::Scribble::BrushPaint);
    if (tag != lastBrushTag) {
        // A different mask replaces the one painted before.
        maskLayer->getRender()->clear(0, 0, 0, 0);
        if (engine::Renderer* renderer = engine::Renderer::getCurrent()) renderer->render();
    }
    // It starts at -1, so the first brush also clears the layer; taking up the same brush again
    // keeps its paint and adds to it.
    lastBrushTag = tag;
    // The picture number follows the tag: TAG_SPA_MASK_2 gives 2 - 1 + 1 = 2, hence
    // "mask_use_2.png".
    maskLayer->useTarget("mask_use_" + std::to_string(tag - TAG_SPA_MASK_1 + 1) + ".png");
}

void HelperMask::itemTouchDidMoved(kids::KDBaseSprite* sprite, engine::Touch*) {
    auto* brush = dynamic_cast<kids::KDSprite*>(sprite);
    if (!brush || !maskLayer) return;
    startUseSound("mask_use.mp3");
    paintStroke(maskLayer, brush, tipOffset());
}

void HelperMask::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {
    engine::NotificationCenter::getInstance()->postNotification(kFinishedNotification);
    stopUseSound();
}

// Unlike a release, a cancelled touch posts no notification.
void HelperMask::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }
