#pragma once
// Action bases: an action changes its target node over time.
//
//   Action           -- started on a target, stepped once per frame until done
//   FiniteTimeAction -- an action with a duration
//   ActionInterval   -- spreads update(t), t in [0, 1], over its duration
//   ActionInstant    -- does its work at once (duration 0)
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Called by the action manager when the action starts on `target`.
    virtual void startWithTarget(Node* target);
    /// Called when the action is removed (done or stopped); the target is forgotten.
    virtual void stop();
    virtual bool isDone() const;
    /// Advances by `dt` seconds of the frame.
    virtual void step(float dt);
    /// t is the progress from 0 to 1.
    virtual void update(float t);

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Action() = default;
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    FiniteTimeAction() = default;
    float m_duration = 0.0f;
};

/// Each step adds the frame's time; the action ends on the first frame at or after
/// its duration (a 0.2 s action at 60 frames a second ends on its 12th frame).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return m_elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);
    float m_elapsed = 0.0f;
    bool m_firstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return m_done; }
    void step(float dt) override;

protected:
    ActionInstant() = default;
    bool m_done = false;
};

} // namespace engine
