#include "game/tools/HelperSoap.h"

#include "engine/base/NotificationCenter.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

namespace {
constexpr const char* kLatherPicture = "bubble.png";
constexpr const char* kBrush = "brush_96.png";
} // namespace

void HelperSoap::init(kids::KDTargetRectSprite* soap) {
    bindTool(soap);
    dirtLayer = modelLayer("render_dirty");
    if (!dirtLayer) return;
    const engine::Size size = dirtLayer->getContentSize();
    ModelRole* model = modelRole();
    if (soap && model) {
        // The whole dirt layer, whatever its anchor.
        const engine::Vec2 corner = dirtLayer->getPosition() - engine::Vec2(size.width * 0.5f, size.height * 0.5f);
        soap->addTargetRect(engine::Rect(model->convertToWorldSpace(corner), size));
    }
    dirtLayer->setBrush(kBrush, kids::Scribble::BrushPaint);

    // The same strokes on a canvas that starts empty: its coverage is the soap's alone.
    latherLayer = kids::KDScribbleNode::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!latherLayer) return;
    latherLayer->addTarget(kLatherPicture);
    latherLayer->useTarget(kLatherPicture);
    latherLayer->setBrush(kBrush, kids::Scribble::BrushPaint);
    // Centred in the dirt layer, so both canvases lie on the same world points.
    latherLayer->setPosition(size.width * 0.5f, size.height * 0.5f);
    latherLayer->setVisible(false);
    dirtLayer->addChild(latherLayer, 0, kLatherName);
}

// --- protocol ---

void HelperSoap::onItemDidMovedInTarget(kids::KDTargetRectSprite* sprite, int, kids::KDTargetRectSpriteParam) {
    if (!dirtLayer) return;
    startUseSound("mask_use.mp3");
    dirtLayer->useTarget(kLatherPicture);
    paintStroke(dirtLayer, sprite, engine::Vec2(0, 0));
    paintStroke(latherLayer, sprite, engine::Vec2(0, 0));
}

void HelperSoap::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperSoap::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }

void HelperSoap::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}

void HelperSoap::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {
    if (dirtLayer) dirtLayer->setBrush(kids::Scribble::BrushPaint);
    kids::KDAudioPlayer::getInstance()->playEffect("mask_pick.mp3");
}

void HelperSoap::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}

void HelperSoap::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {
    if (dirtLayer) {
        dirtLayer->useTarget(kLatherPicture);
        // Compared in the coverage's own precision: a coverage of exactly a fifth, widened
        // to double, would read as just above 0.2 and finish too early.
        if (latherLayer && latherLayer->paintPercent() > kFinishedCoverage) {
            engine::NotificationCenter::getInstance()->postNotification(kFinishedNotification);
            dirtLayer->setUserData(1);
        }
    }
    stopUseSound();
}

void HelperSoap::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopUseSound(); }
