/*
 * Tweens for position, scale, rotation and opacity, plus a plain wait. create() fixes the duration
 * and the end or delta, startWithTarget() captures the start value from the node, and update()
 * turns progress into a value between the two. MoveTo reuses MoveBy by working out its delta at
 * start, while FadeIn and FadeOut are FadeTo with a fixed end.
 */
#pragma once
// The actions that change a node over a duration. Each create() returns an
// autoreleased action, ready for Node::runAction.
#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

#include <cstdint>

namespace engine {

// Shifts the node relative to where it stands at start, so running it again moves the node on by
// the same amount.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    // Lets the create<T>() helper reach the protected constructor.
    friend struct Creation;
    Vec2 m_delta;
    // Meaningful only after startWithTarget(), which overwrites it at each start.
    Vec2 m_start;
};

// Ends at a fixed position. The inherited m_delta is worked out again at each start, so create()
// leaves it unset.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;
    friend struct Creation;
    Vec2 m_end;
};

/// Hops along `delta` in `jumps` arcs of the given height.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    friend struct Creation;
    Vec2 m_delta;
    Vec2 m_start;
    // Peak of each hop, added to y on top of the straight path along m_delta.
    float m_height = 0.0f;
    // At least 1; create() raises smaller values.
    int m_jumps = 1;
};

// The factors are final scales, not multipliers: a node at 2 scaled to 3 ends at 3, not 6.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    friend struct Creation;
    float m_endX = 1.0f, m_endY = 1.0f;
    float m_startX = 1.0f, m_startY = 1.0f;
};

/// Degrees, clockwise.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;
    friend struct Creation;
    // Signed, and not reduced to one turn: 720 spins twice, and a negative value turns
    // anticlockwise.
    float m_delta = 0.0f;
    float m_start = 0.0f;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    friend struct Creation;
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

/// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

protected:
    FadeOut() = default;
    friend struct Creation;
};

/// Fades to opacity 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

protected:
    FadeIn() = default;
    friend struct Creation;
};

/// Does nothing for its duration.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

protected:
    DelayTime() = default;
    friend struct Creation;
};

} // namespace engine
