#pragma once
// Actions made of other actions. Each create() returns an autoreleased action
// and retains its parts.
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace engine {

/// Runs its actions one after the other.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    friend struct Creation;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    Vector<FiniteTimeAction*> m_actions;
    std::vector<float> m_ends; ///< progress (0..1) at which each action ends
    size_t m_next = 0;         ///< the first action not finished yet
    bool m_nextStarted = false;
};

/// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    friend struct Creation;
    Vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

/// Runs the action `times` times in a row. Run on its own it steps its inner action
/// frame by frame (so even 2147483647 repeats keep exact timing); inside a sequence
/// it follows the sequence's progress.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override;

protected:
    Repeat() = default;
    friend struct Creation;
    void finishRun();
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 1;
    unsigned m_completed = 0;
    bool m_innerStarted = false;
};

/// Runs the action again each time it ends, until stopped.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    RepeatForever() = default;
    friend struct Creation;
    RefPtr<ActionInterval> m_inner;
};

} // namespace engine
