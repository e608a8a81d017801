/*
 * Delivers named posts to callbacks in the order in which they were added. A post first gathers
 * the matching observations and then calls them, so callbacks may change the list meanwhile.
 * Targets and filter objects are bare pointers that are not retained, so a target must be removed
 * before it is destroyed.
 */
#include "engine/base/NotificationCenter.h"

#include <algorithm>

namespace engine {

struct NotificationCenter::Observer {
    const void* target;
    std::string name;
    Ref* object;
    Callback callback;
    // Cleared on removal, because a post under way may still share this entry.
    bool alive = true;
};

NotificationCenter* NotificationCenter::getInstance() {
    // Never deleted, so objects destroyed at program exit can still remove themselves.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* object) {
    // The first callback and filter stay; to change them, remove the observation first.
    if (isObserving(target, name)) return;
    auto o = std::make_shared<Observer>();
    o->target = target;
    o->name = name;
    o->object = object;
    o->callback = std::move(callback);
    m_observers.push_back(std::move(o));
}

void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object) {
    // The key is the address of the Ref base. In a class with several bases that may differ from
    // the object's own address, so remove with the same Ref pointer.
    addObserver(
        static_cast<const void*>(target), [target, selector](Ref* sender) { (target->*selector)(sender); }, name,
        object);
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
        if ((*it)->target == target && (*it)->name == name) {
            (*it)->alive = false;
            // Stopping here is enough, since addObserver() keeps at most one entry per target and
            // name.
            m_observers.erase(it);
            return;
        }
    }
}

int NotificationCenter::removeAllObservers(const void* target) {
    int removed = 0;
    for (auto& o : m_observers) {
        if (o->target == target) {
            o->alive = false;
            ++removed;
        }
    }
    m_observers.erase(std::remove_if(m_observers.begin(), m_observers.end(),
                                     [](const std::shared_ptr<Observer>& o) { return !o->alive; }),
                      m_observers.end());
    return removed;
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> hearing;
    for (const auto& o : m_observers) {
        // A filter of A passes a post carrying A, but not one carrying B or null.
        if (o->name == name && (o->object == nullptr || o->object == object)) hearing.push_back(o);
    }
    for (const auto& o : hearing) {
        // Checked just before each call, as an earlier callback may have removed this observer.
        if (o->alive && o->callback) o->callback(object);
    }
}

bool NotificationCenter::isObserving(const void* target, const std::string& name) const {
    return std::any_of(m_observers.begin(), m_observers.end(),
                       [&](const std::shared_ptr<Observer>& o) { return o->target == target && o->name == name; });
}

size_t NotificationCenter::getObserverCount() const { return m_observers.size(); }

void NotificationCenter::reset() {
    // Flagged before the list is cleared, so a post under way calls none of those left.
    for (auto& o : m_observers) o->alive = false;
    m_observers.clear();
}

} // namespace engine
