/*
 * Actions whose whole effect happens in one update() call, whatever progress value it is given.
 * The factories store the callable, if there is one, and update() later calls it or changes the
 * target node; the node-changing ones skip a null target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    return engine::create<CallFunc>([&](CallFunc* a) {
        a->m_function = function;
        return true;
    });
}

void CallFunc::update(float) {
    if (m_function) {
        // The call may stop this very action (and drop its last reference elsewhere).
        std::function<void()> f = m_function;
        f();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    return engine::create<CallFuncN>([&](CallFuncN* a) {
        a->m_function = function;
        return true;
    });
}

void CallFuncN::update(float) {
    if (m_function) {
        // Copied for the same reason as in CallFunc: the function being run must outlive this
        // action.
        std::function<void(Node*)> f = m_function;
        f(m_target);
    }
}

Show* Show::create() { return engine::create<Show>(); }

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() { return engine::create<Hide>(); }

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return engine::create<RemoveSelf>(); }

void RemoveSelf::update(float) {
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

} // namespace engine
