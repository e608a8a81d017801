/*
 * Performs one effect per update call and ignores the progress value, so whatever drives these
 * actions should update them once per run. The node actions do nothing without a target, and the
 * function actions skip an empty function.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    CallFunc* a = new CallFunc();
    a->m_function = function;
    a->autorelease();
    return a;
}

void CallFunc::update(float) {
    if (m_function) {
        // The call may stop this very action (and drop its last reference elsewhere).
        std::function<void()> f = m_function;
        f();
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    CallFuncN* a = new CallFuncN();
    a->m_function = function;
    a->autorelease();
    return a;
}

void CallFuncN::update(float) {
    if (m_function) {
        // Called through a copy, since the call may destroy this action and m_function with it.
        std::function<void(Node*)> f = m_function;
        f(m_target);
    }
}

Show* Show::create() {
    Show* a = new Show();
    a->autorelease();
    return a;
}

void Show::update(float) {
    if (m_target) m_target->setVisible(true);
}

Hide* Hide::create() {
    Hide* a = new Hide();
    a->autorelease();
    return a;
}

void Hide::update(float) {
    if (m_target) m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create() {
    RemoveSelf* a = new RemoveSelf();
    a->autorelease();
    return a;
}

void RemoveSelf::update(float) {
    // Keep this the last statement: clean-up stops the target's actions and may drop the last
    // reference to this one.
    if (m_target) m_target->removeFromParentAndCleanup(true);
}

} // namespace engine
