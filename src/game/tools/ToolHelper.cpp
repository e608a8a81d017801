/*
 * Gives tool helpers their shared ground: empty touch callbacks to override, lookups on the model,
 * and the mechanics of sound, painting and hints. A drag helper binds its sprite first, so touches
 * arrive at its callbacks, and from there it starts the use sound and paints strokes on a layer
 * found through modelLayer. Sprites are remembered weakly at binding, and the destructor walks
 * that list to cut the ties that still lead back here. The waiting-tool hint is a callback stored
 * in the sprite, so it has to be withdrawn in the same way.
 */
#include "game/tools/ToolHelper.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/painting/KDScribbleNode.h"
#include "framework/sprites/KDTargetRectSprite.h"
#include "game/app/GameController.h"
#include "game/model/ModelRole.h"

ToolHelper::~ToolHelper() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The hint lambda captures this, so a tool outliving the helper would otherwise call into
    // freed memory at its next early touch.
    if (m_waitingTool) m_waitingTool->setUntouchableHint(nullptr);
    for (kids::KDTargetRectSprite* sprite : m_delegating) {
        // Skips sprites that have died and those since handed to another helper, whose
        // touchability and delegate are no longer this helper's to change.
        if (!sprite || sprite->getKDTargetRectSpriteDelegate() != this) continue;
        sprite->setTouchable(false);
        sprite->setKDTargetRectSpriteDelegate(nullptr);
    }
}

// --- protocol ---

void ToolHelper::onItemDidMovedInTarget(kids::KDTargetRectSprite*, int, kids::KDTargetRectSpriteParam) {}
void ToolHelper::onItemDidMovedOutTarget(kids::KDTargetRectSprite*, int) {}
bool ToolHelper::onItemDidEndedInTarget(kids::KDTargetRectSprite*, int) { return true; }
void ToolHelper::onItemDidEndedInNoneOfTarget(kids::KDTargetRectSprite*) {}
void ToolHelper::itemTouchDidBegan(kids::KDBaseSprite*, engine::Touch*) {}
void ToolHelper::itemTouchDidMoved(kids::KDBaseSprite*, engine::Touch*) {}
void ToolHelper::itemTouchDidEnded(kids::KDBaseSprite*, engine::Touch*) {}
void ToolHelper::itemTouchDidCancel(kids::KDBaseSprite*, engine::Touch*) {}

// --- binding ---

ModelRole* ToolHelper::modelRole() { return GameController::getInstance()->getModelRole(); }

engine::Node* ToolHelper::modelChild(const std::string& name) {
    ModelRole* model = modelRole();
    return model ? model->getChildByName(name) : nullptr;
}

// A missing model, a missing child and a child of another kind all come out as null, which
// paintStroke accepts.
kids::KDScribbleNode* ToolHelper::modelLayer(const std::string& name) {
    return dynamic_cast<kids::KDScribbleNode*>(modelChild(name));
}

void ToolHelper::bindDelegate(kids::KDTargetRectSprite* sprite) {
    if (!sprite) return;
    sprite->setKDTargetRectSpriteDelegate(this);
    // Binding a sprite twice leaves two entries, which does no harm: the destructor clears the
    // delegate at the first and skips the second.
    m_delegating.emplace_back(sprite);
}

void ToolHelper::bindTool(kids::KDTargetRectSprite* sprite) {
    toolSprite = sprite;
    bindDelegate(sprite);
}

void ToolHelper::bindTapTool(kids::KDBaseSprite* sprite) {
    if (sprite) sprite->addKDTouchDelegate(this);
}

// --- not yet ---

void ToolHelper::showWhatComesFirst(kids::KDBaseSprite* tool, kids::KDBaseSprite* first, const std::string& sound) {
    if (!tool || !first) return;
    // One tool waits at a time. Naming a different one moves the hint to it and forgets the
    // earlier list, while repeated calls for the same tool add to the list and the latest sound
    // wins.
    if (m_waitingTool.get() != tool) {
        if (m_waitingTool) m_waitingTool->setUntouchableHint(nullptr);
        m_waitingTool = tool;
        m_firstTools.clear();
        tool->setUntouchableHint([this] { onTouchedTooEarly(); });
    }
    m_firstTools.emplace_back(first);
    m_firstSound = sound;
}

void ToolHelper::onTouchedTooEarly() {
    bool started = false;
    for (const engine::WeakRef<kids::KDBaseSprite>& first : m_firstTools) {
        // The wiggle call sits inside the condition, after the visibility test, so hidden tools
        // stay still and every visible one gets its turn even when an earlier one has started.
        if (first && first->isVisible() && wiggle(first.get())) started = true;
    }
    // One sound per wiggle, however many fingers or listeners report the touch.
    if (!started) return;
    engine::log("Not yet: tool %d waits for another; what comes first wiggles with \"%s\"",
                m_waitingTool ? m_waitingTool->getTag() : -1, m_firstSound.c_str());
    if (!m_firstSound.empty()) kids::KDAudioPlayer::getInstance()->playEffect(m_firstSound);
}

bool ToolHelper::isWiggling(const engine::Node* node) {
    return node && node->getActionByTag(kWiggleActionTag) != nullptr;
}

bool ToolHelper::wiggle(engine::Node* node) {
    if (!node || isWiggling(node)) return false;
    const float step = kWiggleStepSeconds, d = kWiggleDegrees;
    // Out, across, back across and home: the turns add up to nothing.
    engine::Action* action =
        engine::Sequence::create({engine::RotateBy::create(step, d), engine::RotateBy::create(step * 2, -2 * d),
                                  engine::RotateBy::create(step * 2, 2 * d), engine::RotateBy::create(step, -d)});
    // The tag is what isWiggling looks for; without it repeated touches would stack wiggles and
    // repeat the sound.
    action->setTag(kWiggleActionTag);
    node->runAction(action);
    return true;
}

// --- use sound ---

void ToolHelper::startUseSound(const std::string& name) {
    // Lets a helper call this on every move step; while a loop plays, even a different name is
    // ignored.
    if (useSoundId >= 0) return;
    useSoundId = static_cast<int>(kids::KDAudioPlayer::getInstance()->playEffectLoop(name));
}

void ToolHelper::stopUseSound() {
    if (useSoundId <= 0) return;
    kids::KDAudioPlayer::getInstance()->stopEffectLoop(static_cast<uint32_t>(useSoundId));
    useSoundId = -1;
}

// --- strokes ---

engine::Vec2 ToolHelper::strokePoint(const kids::KDSprite* sprite, const engine::Vec2& position,
                                     const engine::Vec2& tip) {
    // The tip is added after the conversion, so the parent's scale or rotation doesn't affect it.
    // The sprite must not be null.
    const engine::Node* parent = sprite->getParent();
    const engine::Vec2 world = parent ? parent->convertToWorldSpace(position) : position;
    return world + tip;
}

void ToolHelper::paintStroke(kids::KDScribbleNode* layer, const kids::KDSprite* sprite, const engine::Vec2& tip) {
    paintStroke(layer, sprite, tip, tip);
}

void ToolHelper::paintStroke(kids::KDScribbleNode* layer, const kids::KDSprite* sprite, const engine::Vec2& fromTip,
                             const engine::Vec2& toTip) {
    if (!layer || !sprite) return;
    // Before the first step of a drag the previous position is left from the last drag (or
    // unset), and a stroke from there would streak across the face: that step paints nothing.
    const engine::Vec2 to = strokePoint(sprite, sprite->getPosition(), toTip);
    // With one tip of (-101, 58) and an untransformed parent, a move from (300, 200) to (310, 200)
    // paints from (199, 258) to (209, 258).
    const engine::Vec2 from =
        sprite->getMoveCount() > 0 ? strokePoint(sprite, sprite->getPriviousPosition(), fromTip) : to;
    layer->paint(from, to);
}

// --- pictures ---

void ToolHelper::showPicture(engine::Sprite* sprite, const std::string& fileName) {
    if (!sprite) return;
    // Through a fresh sprite rather than the frame cache, so the frame is the picture the texture cache holds now.
    if (engine::Sprite* picture = engine::Sprite::create(fileName)) sprite->setSpriteFrame(picture->getSpriteFrame());
}

// --- shadow ---

void ToolHelper::setShadowVisible(engine::Node* sprite, bool visible) {
    if (!sprite) return;
    // A tool whose shadow is a separate picture on the shelf has no such child, so nothing changes
    // for it.
    if (engine::Node* shadow = sprite->getChildByName(kShadowName)) shadow->setVisible(visible);
}
