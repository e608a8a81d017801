/*
 * Turns frame time into progress for actions: step() adds up the time and passes a value from 0 to
 * 1 to update(), which subclasses override.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

namespace {
// Frame times add up in float steps; an action due to end "now" must not slip a frame.
constexpr float kTimeEpsilon = 1e-5f;
} // namespace

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

// The original target stays set, since ActionManager::removeAction() looks the action up by it.
void Action::stop() { m_target = nullptr; }

bool Action::isDone() const { return true; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::max(0.0f, duration);
    m_elapsed = 0.0f;
    m_firstTick = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0f;
    m_firstTick = true;
}

bool ActionInterval::isDone() const { return m_elapsed + kTimeEpsilon >= m_duration; }

void ActionInterval::step(float dt) {
    m_firstTick = false;
    m_elapsed += dt;
    float t = 1.0f;
    if (m_duration > 0.0f) {
        // Uses the same test as isDone(), so the step that finishes the action passes exactly 1. A
        // zero duration skips the division and passes 1 at once.
        t = m_elapsed + kTimeEpsilon >= m_duration ? 1.0f : std::max(0.0f, m_elapsed / m_duration);
    }
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float) {
    m_done = true;
    update(1.0f);
}

} // namespace engine
