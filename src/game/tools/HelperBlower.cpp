/*
 * Turns a drag of the dryer into one continuous blowing state. The first move starts the looping
 * sound, the model's wind-blown hair and a repeating frame animation; lifting the finger or a
 * cancel undoes all three through stopBlowing. The blowing flag joins the two halves, so whatever
 * starts here needs its counterpart there.
 */
#include "game/tools/HelperBlower.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CompositeActions.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/model/ModelRole.h"

void HelperBlower::init(kids::KDTargetRectSprite* dryer) { bindTool(dryer); }

void HelperBlower::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {
    // A drag reports many moves; without this guard each one would stack another endless animation
    // on the sprite.
    if (blowing) return;
    startUseSound(kUseSound);
    blowing = true;
    if (ModelRole* model = modelRole()) model->showWindFlowAnimOfHair(true);
    if (!toolSprite) return;
    engine::Animation* animation = engine::Animation::create();
    for (const char* frame : {"animation/blower_use_1.png", "animation/blower_use_2.png", "animation/blower_use_3.png",
                              "animation/blower_use_4.png"})
        animation->addSpriteFrameWithFile(frame);
    // Four frames at 0.2 s each give a cycle of 0.8 s.
    animation->setDelayPerUnit(kFrameSeconds);
    engine::Action* blow = engine::RepeatForever::create(engine::Animate::create(animation));
    blow->setTag(kBlowActionTag);
    toolSprite->runAction(blow);
}

void HelperBlower::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) { stopBlowing(); }

void HelperBlower::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) { stopBlowing(); }

void HelperBlower::stopBlowing() {
    stopUseSound();
    if (ModelRole* model = modelRole()) model->showWindFlowAnimOfHair(false);
    if (toolSprite) {
        // The tag ends this animation alone, on whatever frame it has reached, hence the rest
        // picture afterwards.
        toolSprite->stopActionByTag(kBlowActionTag);
        showPicture(toolSprite, kRestPicture);
    }
    blowing = false;
}
