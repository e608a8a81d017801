#pragma once
#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A member function an observer is told with: `callfuncO_selector(MyLayer::onSoap)`.
using SEL_CallFuncO = void (Ref::*)(Ref*);
#define callfuncO_selector(_SELECTOR) static_cast<::engine::SEL_CallFuncO>(&_SELECTOR)

/// Named broadcasts. An observation is (target, name, object filter): a null filter
/// hears every post of the name; otherwise only posts carrying that object.
/// Observers may be added or removed while a post is delivered; removed ones are
/// not called again, added ones hear the next post.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    /// Ignored when the target already observes the name (with any filter).
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* object);
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* object);
    void removeObserver(const void* target, const std::string& name);
    /// Returns how many observations were removed.
    int removeAllObservers(const void* target);
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);
    bool isObserving(const void* target, const std::string& name) const;
    size_t getObserverCount() const;
    /// Forgets every observation (between tests).
    void reset();

private:
    NotificationCenter() = default;
    struct Observer;
    std::vector<std::shared_ptr<Observer>> m_observers;
};

} // namespace engine
