/*
 * Animates node properties by recording the start value in startWithTarget and writing start plus
 * a share of the change in each update. Working from the recorded start, not the node's current
 * value, keeps rounding errors from adding up over the frames. It also means that two position
 * actions on one node overwrite each other instead of combining.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {
// Takes the concrete type, so each create can return its own class without a cast.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}
// Not clamped: a t outside 0..1 goes past the ends.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* a = new MoveBy();
    a->initWithDuration(duration);
    a->m_delta = delta;
    return autoreleased(a);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    // From (10, 0) with a delta of (100, 0), t = 0.25 sets (35, 0).
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    MoveTo* a = new MoveTo();
    a->initWithDuration(duration);
    a->m_end = position;
    return autoreleased(a);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the m_start that the base call has just recorded. From (20, 0) to (100, 0) the delta
    // is (80, 0), and MoveBy::update does the rest.
    m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* a = new JumpBy();
    a->initWithDuration(duration);
    a->m_delta = delta;
    a->m_height = height;
    // With 0 jumps hop would stay 0 and the arc would vanish, so one is the least.
    a->m_jumps = jumps < 1 ? 1 : jumps;
    return autoreleased(a);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola that is 0 at both ends of the hop and `height` in its middle.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // With 2 jumps of height 40, t = 0.125 gives hop 0.25 and y = 40 × 4 × 0.25 × 0.75 = 30. The
    // factor 4 brings the middle, 0.5 × 0.5, up to the full height.
    const float y = (t >= 1.0f) ? 0.0f : m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(m_start + Vec2(m_delta.x * t, m_delta.y * t + y));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* a = new ScaleTo();
    a->initWithDuration(duration);
    a->m_endX = scaleX;
    a->m_endY = scaleY;
    return autoreleased(a);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

RotateBy* RotateBy::create(float duration, float degrees) {
    RotateBy* a = new RotateBy();
    a->initWithDuration(duration);
    a->m_delta = degrees;
    return autoreleased(a);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle isn't wrapped here: 350 plus 90 degrees is passed on as 440.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* a = new FadeTo();
    a->initWithDuration(duration);
    a->m_to = opacity;
    return autoreleased(a);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    const float value = lerp(static_cast<float>(m_from), static_cast<float>(m_to), t);
    // Rounded, not cut off: 255 to 0 at t = 0.5 is 127.5 and sets 128. The cast relies on t within
    // 0..1, which keeps the value in the range of a byte.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeOut* FadeOut::create(float duration) {
    FadeOut* a = new FadeOut();
    a->initWithDuration(duration);
    a->m_to = 0;
    return autoreleased(a);
}

FadeIn* FadeIn::create(float duration) {
    FadeIn* a = new FadeIn();
    a->initWithDuration(duration);
    // The node isn't made transparent first; the fade begins at its current opacity, so a node
    // already at 255 shows no change.
    a->m_to = 255;
    return autoreleased(a);
}

DelayTime* DelayTime::create(float duration) {
    DelayTime* a = new DelayTime();
    a->initWithDuration(duration);
    return autoreleased(a);
}

} // namespace engine
