#pragma once
#include "engine/actions/Action.h"

#include <string>

namespace engine {

/// What a tween drives: an object told a value for a named key each frame.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

/// Moves a value from `from` to `to` over the duration and hands it to the target,
/// which must be an ActionTweenDelegate (otherwise the tween logs once and does nothing).
class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ActionTween() = default;
    friend struct Creation;
    std::string m_key;
    float m_from = 0.0f, m_to = 0.0f;
    ActionTweenDelegate* m_delegate = nullptr;
};

} // namespace engine
