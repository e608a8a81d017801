/*
 * Runs the strip as a cycle of two sprites. Dropping the tool sprite on its target makes
 * applyStrip() park it and put a second sprite on the model; touching that one starts peel(),
 * whose action sequence ends in onPeeled(), which removes it and releases the first for another
 * round. Both sprites report to this helper, so the callbacks compare against toolSprite to tell
 * them apart.
 */
#include "game/tools/HelperBlackHead.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

HelperBlackHead::~HelperBlackHead() = default;

void HelperBlackHead::init(kids::KDTargetRectSprite* strip, engine::Node* blackHeadNode) {
    if (!strip) return;
    bindTool(strip);
    blackHead = blackHeadNode;
    m_keptStrip = strip;
    strip->addTargetRect(blackHeadNode);
    // Where the strip goes at release is decided here.
    strip->setTouchEndHandleType(kids::KDSpriteTouchEndHandleTypeNone);
}

// Looked up by name each time, so there is no pointer to clear when the strip is removed.
kids::KDTargetRectSprite* HelperBlackHead::getAppliedStrip() const {
    ModelRole* model = modelRole();
    return model ? model->getChildByName<kids::KDTargetRectSprite*>(kAppliedName) : nullptr;
}

// --- protocol ---

void HelperBlackHead::onItemDidMovedInTarget(kids::KDTargetRectSprite*, int, kids::KDTargetRectSpriteParam) {}

void HelperBlackHead::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}

bool HelperBlackHead::onItemDidEndedInTarget(kids::KDTargetRectSprite* sprite, int) {
    if (sprite == toolSprite) applyStrip();
    return true;
}

void HelperBlackHead::applyStrip() {
    ModelRole* model = modelRole();
    if (!model || !toolSprite || !toolSprite->getParent()) return;
    toolSprite->setMovable(false);
    toolSprite->setUserData(1);
    // Taken before backToStartLocation() below, and in world space because the tool's parent and
    // the model have different origins. The applied strip thus appears where the finger let go.
    const engine::Vec2 p = toolSprite->getParent()->convertToWorldSpace(toolSprite->getPosition());
    // Hidden on the shelf until the applied strip is peeled off: it takes no touch meanwhile.
    toolSprite->setVisible(false);
    toolSprite->setTouchable(false);
    toolSprite->backToStartLocation();

    kids::KDTargetRectSprite* applied = kids::KDTargetRectSprite::create("nasalpaste_use_1.png");
    if (!applied) return;
    // Makes this helper the delegate of the second sprite too, so that its touches arrive in
    // itemTouchDidBegan().
    bindDelegate(applied);
    applied->setMovable(false);
    applied->setTouchable(true);
    applied->setPosition(model->convertToNodeSpace(p));
    model->addChild(applied, kAppliedZOrder, kAppliedName);
    if (blackHead) {
        // No conversion is needed: the blackheads are a child of the model as well, so their
        // position is in the same space.
        applied->runAction(engine::MoveTo::create(kStickSeconds, blackHead->getPosition()));
        // After a complete fade the opacity is 0, so a later strip does not start another one.
        if (blackHead->getOpacity() > kVisibleOpacity)
            blackHead->runAction(engine::FadeOut::create(kBlackHeadFadeSeconds));
    }
}

void HelperBlackHead::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite* sprite) {
    // The applied strip has no targets and never moves: it stays where it is.
    if (sprite == toolSprite) toolSprite->backToStartLocation();
}

void HelperBlackHead::itemTouchDidBegan(kids::KDBaseSprite* sprite, engine::Touch*) {
    kids::KDAudioPlayer::getInstance()->playEffect("nosemask_pick.mp3");
    // The sound plays for either sprite, but only the applied one may be peeled; its name also
    // justifies the cast.
    if (sprite && sprite != toolSprite && sprite->getName() == kAppliedName) {
        peel(static_cast<kids::KDTargetRectSprite*>(sprite));
    }
}

void HelperBlackHead::peel(kids::KDTargetRectSprite* applied) {
    if (peeling) return;
    peeling = true;
    // One peel per strip: later touches on it while it curls up do nothing.
    applied->setTouchable(false);
    // A touch can come within the 0.4 seconds of the sticking move, which would otherwise pull
    // against the slide below.
    applied->stopAllActions();
    engine::Animation* curl = engine::Animation::create();
    for (const char* frame :
         {"nasalpaste_use_1.png", "nasalpaste_use_2.png", "nasalpaste_use_3.png", "nasalpaste_use_4.png"}) {
        curl->addSpriteFrameWithFile(frame);
    }
    curl->setDelayPerUnit(kPeelFrameSeconds);
    curl->setLoops(1);
    kids::KDAudioPlayer::getInstance()->playEffect("nosecleaner_suction_booger.mp3");
    const engine::Vec2 away = applied->getPosition() + engine::Vec2(kPeelSlideX, 0);
    // The steps run one after another: four frames of 0.2 seconds, then a slide of 0.5, so
    // onPeeled() comes about 1.3 seconds after the touch.
    applied->runAction(
        engine::Sequence::create({engine::Animate::create(curl), engine::MoveTo::create(kPeelSlideSeconds, away),
                                  engine::CallFuncN::create([this](engine::Node* node) { onPeeled(node); })}));
}

void HelperBlackHead::onPeeled(engine::Node* applied) {
    peeling = false;
    // This may free the sprite, so applied is not used after it.
    applied->removeFromParent();
    if (!toolSprite) return;
    // Ends a glide home that may still be running, then sets the exact place. The lines after it
    // undo, one by one, what applyStrip() switched off.
    toolSprite->stopAllActions();
    toolSprite->setPosition(toolSprite->getStartLocation());
    toolSprite->setUserData(0);
    toolSprite->setMovable(true);
    toolSprite->setVisible(true);
    toolSprite->setTouchable(true);
}

void HelperBlackHead::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}

void HelperBlackHead::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {}

void HelperBlackHead::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) {}
