#pragma once
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"

#include <vector>

namespace engine {
class EventListenerKeyboard;
}

namespace kids {

/// Something that wants the device's back key.
class KDKeyboardDispatcherDelegate {
public:
    virtual ~KDKeyboardDispatcherDelegate() = default;
    /// True when the back key was taken; false lets it fall through to earlier delegates.
    virtual bool onKeyReleased() { return false; }
};

/// Hands the back key to the most recently registered delegate first and stops
/// at the first one that takes it.
class KDKeyboardDispatcher : public engine::Ref {
public:
    /// Created on first use; lives until the process ends.
    static KDKeyboardDispatcher* getInstance();

    /// Appends; the same delegate may be added twice (and is then asked twice).
    void addDelegate(KDKeyboardDispatcherDelegate* delegate);
    /// Removes the first entry equal to delegate; absent delegates are ignored.
    void removeDelegate(KDKeyboardDispatcherDelegate* delegate);
    virtual void onKeyBackClicked();

    const std::vector<KDKeyboardDispatcherDelegate*>& getDelegates() const { return m_delegates; }
    /// Registers the engine key listener again if the engine dropped it (the
    /// director's reset between test cases or host restarts drops every listener).
    void ensureListener();

private:
    KDKeyboardDispatcher();
    ~KDKeyboardDispatcher() override;

    std::vector<KDKeyboardDispatcherDelegate*> m_delegates;
    engine::RefPtr<engine::EventListenerKeyboard> m_listener;
};

} // namespace kids
