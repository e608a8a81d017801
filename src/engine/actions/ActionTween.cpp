/*
 * Turns progress into a value between two ends and passes it to the target, whose delegate
 * interface is looked up once at the start.
 */
#include "engine/actions/ActionTween.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return engine::create<ActionTween>([&](ActionTween* a) {
        a->initWithDuration(duration);
        a->m_key = key;
        a->m_from = from;
        a->m_to = to;
        return true;
    });
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_delegate = dynamic_cast<ActionTweenDelegate*>(target);
    if (!m_delegate) log("ActionTween: target of key %s is not a tween delegate", m_key.c_str());
}

void ActionTween::update(float t) {
    // From 10 to 20, t = 0.25 sends 12.5. A null target means the tween has stopped.
    if (m_delegate && m_target) m_delegate->updateTweenAction(m_from + (m_to - m_from) * t, m_key);
}

} // namespace engine
