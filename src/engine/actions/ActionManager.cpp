/*
 * Steps the running actions of unpaused targets each frame, taking targets in the order they first
 * got an action. Each target has one element, owned by the map and pointed to from the order list,
 * and its action and fresh lists match by index. Removing an action only empties its slot, so the
 * indexes and element pointers in use by a walk still hold. purgeEmpty closes the gaps and drops
 * idle elements, but only once no walk is running.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

struct ActionManager::Element {
    Node* target = nullptr;
    std::vector<RefPtr<Action>> actions; ///< null marks a removed slot during a walk
    std::vector<bool> fresh;             ///< added during this frame's walk: first step next frame
    bool paused = false;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Element* ActionManager::find(const Node* target) const {
    auto it = m_elements.find(target);
    return it == m_elements.end() ? nullptr : it->second.get();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        ENGINE_ASSERT(false, "addAction: action and target must be non-nil");
        return;
    }
    Element* element = find(target);
    // The paused argument counts only for a new element; a target that already has one keeps its
    // current pause state.
    if (!element) {
        auto fresh = std::make_unique<Element>();
        fresh->target = target;
        fresh->paused = paused;
        element = fresh.get();
        m_elements[target] = std::move(fresh);
        m_order.push_back(element);
    }
    if (std::find(element->actions.begin(), element->actions.end(), action) != element->actions.end()) {
        ENGINE_ASSERT(false, "action already running");
        return;
    }
    // Both lists grow before the action starts, so they already match if its start adds or removes
    // other actions.
    element->actions.emplace_back(action);
    // An action added during a walk is passed over until the next update clears its mark; one
    // added between frames steps on the coming update.
    element->fresh.push_back(m_walking > 0);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element* element, size_t index) {
    // Emptying the slot before stop runs means a nested removal finds null here and does not stop
    // the action twice. The local reference keeps the action alive until this call returns.
    const RefPtr<Action> action = std::move(element->actions[index]);
    if (!action) return;
    if (action->getTarget()) action->stop();
}

void ActionManager::removeAllActions() {
    for (Element* element : m_order) {
        for (size_t i = 0; i < element->actions.size(); ++i) removeAt(element, i);
    }
    purgeEmpty();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) removeAt(element, i);
    purgeEmpty();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that was never started has a null original target, which matches no element
    // because addAction refuses null targets.
    Element* element = find(action->getOriginalTarget());
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] == action) {
            removeAt(element, i);
            break;
        }
    }
    purgeEmpty();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) {
            removeAt(element, i);
            break;
        }
    }
    purgeEmpty();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = find(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i] && element->actions[i]->getTag() == tag) removeAt(element, i);
    }
    purgeEmpty();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = find(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action && action->getTag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = find(target);
    if (!element) return 0;
    return static_cast<size_t>(
        std::count_if(element->actions.begin(), element->actions.end(), [](Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(Node* target) {
    // Without an element there is nowhere to keep the state, so pausing an idle target has no
    // effect on actions added later.
    if (Element* element = find(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* element = find(target)) element->paused = false;
}

bool ActionManager::hasRunningActions() const {
    for (const Element* element : m_order) {
        if (element->paused || element->target == nullptr) continue;
        for (const Action* action : element->actions) {
            if (action) return true;
        }
    }
    return false;
}

void ActionManager::update(float dt) {
    // A depth count instead of a flag, so the end of a nested update does not let the purge run
    // under the outer walk.
    ++m_walking;
    for (Element* element : m_order) {
        std::fill(element->fresh.begin(), element->fresh.end(), false);
    }
    // Indexes, not iterators: actions may add targets and actions while they run.
    for (size_t e = 0; e < m_order.size(); ++e) {
        Element* element = m_order[e];
        if (element->paused || element->target == nullptr) continue;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            // The step may remove this action, or destroy the target (which removes it).
            const RefPtr<Action> action = element->actions[i];
            // The pause is checked again for each action because an earlier one may have paused
            // its own target.
            if (!action || element->fresh[i] || element->paused) continue;
            action->step(dt);
            // The step may have emptied this slot, so it is compared again before the finished
            // action is removed.
            if (element->actions.size() > i && element->actions[i] == action && action->isDone()) {
                removeAt(element, i);
            }
            if (element->target == nullptr) break;
        }
    }
    --m_walking;
    purgeEmpty();
}

void ActionManager::purgeEmpty() {
    if (m_walking > 0) return;
    for (Element* element : m_order) {
        // Slides live slots down together with their fresh marks: [A, null, B] becomes [A, B],
        // with w ending at 2.
        size_t w = 0;
        for (size_t i = 0; i < element->actions.size(); ++i) {
            if (element->actions[i]) {
                element->actions[w] = std::move(element->actions[i]);
                element->fresh[w] = element->fresh[i];
                ++w;
            }
        }
        element->actions.resize(w);
        element->fresh.resize(w);
    }
    std::vector<Element*> kept;
    kept.reserve(m_order.size());
    for (Element* element : m_order) {
        if (element->actions.empty()) {
            // Erasing destroys the element and its pause state with it, so its pointer must not go
            // into the new order list.
            m_elements.erase(element->target);
        } else {
            kept.push_back(element);
        }
    }
    m_order.swap(kept);
}

} // namespace engine
