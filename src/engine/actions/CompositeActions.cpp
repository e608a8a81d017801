/*
 * Combines actions into one by forwarding start, progress and stop to the inner actions. Sequence
 * and Spawn translate their own progress into each child's, while Repeat and RepeatForever step
 * the inner action with frame time and carry what is left into the next run. An inner call can
 * stop the whole composite, so the target is checked again after such calls before work goes on.
 */
#include "engine/actions/CompositeActions.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kTimeEpsilon = 1e-5f;

float overshootOf(FiniteTimeAction* action) {
    if (auto* interval = dynamic_cast<ActionInterval*>(action)) {
        // An interval of 0.2 s that has reached 0.25 s has 0.05 s left over; actions of other
        // kinds have none.
        return std::max(0.0f, interval->getElapsed() - interval->getDuration());
    }
    return 0.0f;
}
} // namespace

// --- Sequence ---

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return engine::create<Sequence>(&Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0.0f;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        m_actions.pushBack(a);
        total += a->getDuration();
    }
    if (m_actions.empty()) {
        ENGINE_ASSERT(false, "Sequence needs at least one action");
        return false;
    }
    initWithDuration(total);
    float sum = 0.0f;
    for (FiniteTimeAction* a : m_actions) {
        sum += a->getDuration();
        // Each entry is the share of the total at which that child ends: 1 s and 3 s give 0.25 and
        // 1. If all durations are zero every end is 1, so the children run together at the end.
        m_ends.push_back(total > 0.0f ? sum / total : 1.0f);
    }
    // Rounding in the sum must not keep the last child from finishing at t = 1.
    m_ends.back() = 1.0f;
    return true;
}

Sequence::~Sequence() = default;

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_next = 0;
    m_nextStarted = false;
}

void Sequence::stop() {
    // Only the child in progress needs stopping: earlier ones were stopped when they finished, and
    // later ones have not started.
    if (m_nextStarted && m_next < m_actions.size()) m_actions[m_next]->stop();
    m_nextStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    while (m_next < m_actions.size()) {
        Node* target = m_target;
        if (!target) return;
        FiniteTimeAction* action = m_actions[m_next];
        if (!m_nextStarted) {
            action->startWithTarget(target);
            m_nextStarted = true;
        }
        const float start = m_next == 0 ? 0.0f : m_ends[m_next - 1];
        const float end = m_ends[m_next];
        // One long frame can pass several ends, so each child passed still gets its start, a final
        // update at 1 and its stop, in order. The epsilon absorbs rounding at the boundary.
        if (t + kTimeEpsilon >= end) {
            action->update(1.0f);
            // The action's call may have stopped this sequence (its node cleaned up).
            if (!m_target) return;
            action->stop();
            ++m_next;
            m_nextStarted = false;
            continue;
        }
        // With ends 0.25 and 1, t = 0.5 puts the second child at 0.25 / 0.75, a third of its way.
        action->update(end > start ? std::max(0.0f, (t - start) / (end - start)) : 1.0f);
        return;
    }
}

// --- Spawn ---

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return engine::create<Spawn>([&](Spawn* s) {
        float longest = 0.0f;
        for (FiniteTimeAction* a : actions) {
            if (!a) continue;
            s->m_actions.pushBack(a);
            longest = std::max(longest, a->getDuration());
        }
        s->initWithDuration(longest);
        return true;
    });
}

Spawn::~Spawn() = default;

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (FiniteTimeAction* a : m_actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        // Before the first start m_finished is empty, so no child is stopped. Marking all finished
        // afterwards keeps a second stop from reaching them again.
        if (i < m_finished.size() && !m_finished[i]) m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_target) return;
        if (m_finished[i]) continue;
        FiniteTimeAction* a = m_actions[i];
        const float d = a->getDuration();
        // In a 2 s spawn a 0.5 s child is halfway at t = 0.125 and done from t = 0.25. A child
        // without duration finishes on the first update.
        const float local = d > 0.0f ? std::min(1.0f, t * m_duration / d) : 1.0f;
        a->update(local);
        // If the update stopped the spawn, stop has already dealt with this child.
        if (local >= 1.0f && m_target) {
            a->stop();
            m_finished[i] = true;
        }
    }
}

// --- Repeat ---

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        ENGINE_ASSERT(false, "Repeat needs an action");
        return nullptr;
    }
    return engine::create<Repeat>([&](Repeat* r) {
        r->m_inner = action;
        r->m_times = times;
        r->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
        return true;
    });
}

Repeat::~Repeat() = default;

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerStarted = false;
    if (m_times > 0) {
        m_inner->startWithTarget(target);
        m_innerStarted = true;
    }
}

void Repeat::stop() {
    if (m_innerStarted) m_inner->stop();
    m_innerStarted = false;
    ActionInterval::stop();
}

// Completed runs decide the end, not elapsed time, so zero times is done at once.
bool Repeat::isDone() const { return m_completed >= m_times; }

void Repeat::finishRun() {
    m_inner->stop();
    m_innerStarted = false;
    ++m_completed;
}

void Repeat::step(float dt) {
    m_elapsed += dt;
    if (isDone() || !m_target) return;
    if (!m_innerStarted) {
        m_inner->startWithTarget(m_target);
        m_innerStarted = true;
    }
    m_inner->step(dt);
    if (!m_target) return;
    // Time left over from a finished run goes into the next one; a run of zero length
    // ends the step so a frame never loops without bound.
    while (m_inner->isDone() && m_completed < m_times) {
        // The leftover is read before the inner action is stopped and started again for its next
        // run.
        const float over = overshootOf(m_inner);
        finishRun();
        if (isDone()) return;
        m_inner->startWithTarget(m_target);
        m_innerStarted = true;
        if (m_inner->getDuration() <= 0.0f) return;
        m_inner->step(over);
        if (!m_target) return;
    }
}

void Repeat::update(float t) {
    if (!m_target || m_times == 0) return;
    // This path serves a parent that drives by progress instead of time: with 3 times, t = 0.5
    // gives 1.5, so one run is completed and the second is set to 0.5.
    const double progress = static_cast<double>(t) * m_times;
    while (m_completed < m_times && (progress + kTimeEpsilon >= m_completed + 1.0 || t >= 1.0f)) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->update(1.0f);
        // The stop that cleared the target has also stopped the inner action, so finishRun must
        // not stop it again.
        if (!m_target) return;
        finishRun();
    }
    if (m_completed < m_times) {
        if (!m_innerStarted) {
            m_inner->startWithTarget(m_target);
            m_innerStarted = true;
        }
        m_inner->update(static_cast<float>(progress - m_completed));
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        ENGINE_ASSERT(false, "RepeatForever needs an action");
        return nullptr;
    }
    return engine::create<RepeatForever>([&](RepeatForever* r) {
        r->m_inner = action;
        return true;
    });
}

RepeatForever::~RepeatForever() = default;

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_elapsed += dt;
    m_inner->step(dt);
    if (!m_target) return;
    // At most one restart per step, unlike the loop in Repeat, which bounds the work of a frame
    // even when the leftover exceeds a whole run.
    if (m_inner->isDone()) {
        const float over = overshootOf(m_inner);
        m_inner->stop();
        m_inner->startWithTarget(m_target);
        if (m_inner->getDuration() > 0.0f) m_inner->step(over);
    }
}

} // namespace engine
