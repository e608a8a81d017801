/*
 * Tweens that read the node's current value in startWithTarget() and then, in update(), set an
 * absolute value worked out from that start and the progress t. Nothing is added up from frame to
 * frame, so uneven frames cause no drift. A start must therefore come before the first update(),
 * and while a tween runs it overwrites other changes to the same property.
 */
#include "engine/actions/IntervalActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace engine {

namespace {
// Does not clamp: a t outside 0..1 goes past the ends.
float lerp(float a, float b, float t) { return a + (b - a) * t; }
} // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return engine::create<MoveBy>([&](MoveBy* a) {
        a->initWithDuration(duration);
        a->m_delta = delta;
        return true;
    });
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read here and not in create(), so the move begins wherever the node stands when the action
    // starts.
    m_start = target->getPosition();
}

void MoveBy::update(float t) {
    if (m_target) m_target->setPosition(m_start + m_delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return engine::create<MoveTo>([&](MoveTo* a) {
        a->initWithDuration(duration);
        a->m_end = position;
        return true;
    });
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the m_start that the base call has just filled. A node at (10, 0) sent to (50, 20)
    // gets a delta of (40, 20), and the inherited update() does the rest.
    m_delta = m_end - m_start;
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return engine::create<JumpBy>([&](JumpBy* a) {
        a->initWithDuration(duration);
        a->m_delta = delta;
        a->m_height = height;
        // Zero or negative counts become one hop.
        a->m_jumps = jumps < 1 ? 1 : jumps;
        return true;
    });
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void JumpBy::update(float t) {
    if (!m_target) return;
    // Each hop is a parabola that is 0 at both ends of the hop and `height` in its middle.
    const float hop = std::fmod(t * static_cast<float>(m_jumps), 1.0f);
    // With 2 jumps, t = 0.25 gives hop = 0.5 and 4 * 0.5 * 0.5 = 1, the full height. From t = 1 on
    // the arc adds nothing, so the node ends exactly at start plus delta.
    const float y = (t >= 1.0f) ? 0.0f : m_height * 4.0f * hop * (1.0f - hop);
    m_target->setPosition(m_start + Vec2(m_delta.x * t, m_delta.y * t + y));
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return engine::create<ScaleTo>([&](ScaleTo* a) {
        a->initWithDuration(duration);
        a->m_endX = scaleX;
        a->m_endY = scaleY;
        return true;
    });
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
    return engine::create<RotateBy>([&](RotateBy* a) {
        a->initWithDuration(duration);
        a->m_delta = degrees;
        return true;
    });
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateBy::update(float t) {
    // The angle is passed on without wrapping: a start of 350 and a delta of 20 end at 370.
    if (m_target) m_target->setRotation(m_start + m_delta * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return engine::create<FadeTo>([&](FadeTo* a) {
        a->initWithDuration(duration);
        a->m_to = opacity;
        return true;
    });
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!m_target) return;
    const float value = lerp(static_cast<float>(m_from), static_cast<float>(m_to), t);
    // Rounds to the nearest step: from 255 to 0, t = 0.5 gives 127.5 and so 128. The value must
    // stay within 0..255, as the cast would wrap it.
    m_target->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeOut* FadeOut::create(float duration) {
    return engine::create<FadeOut>([&](FadeOut* a) {
        a->initWithDuration(duration);
        a->m_to = 0;
        return true;
    });
}

FadeIn* FadeIn::create(float duration) {
    return engine::create<FadeIn>([&](FadeIn* a) {
        a->initWithDuration(duration);
        // Only the end is set. The fade starts from the node's current opacity, so a node already
        // at 255 shows no change; set it to 0 first for a full fade.
        a->m_to = 255;
        return true;
    });
}

DelayTime* DelayTime::create(float duration) {
    return engine::create<DelayTime>([&](DelayTime* a) {
        a->initWithDuration(duration);
        return true;
    });
}

} // namespace engine
