#include "framework/scenes/KDKeyboardDispatcher.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"

#include <algorithm>

namespace kids {

namespace {
constexpr int kDispatcherPriority = 1;
} // namespace

KDKeyboardDispatcher* KDKeyboardDispatcher::getInstance() {
    static KDKeyboardDispatcher* instance = new KDKeyboardDispatcher();
    instance->ensureListener();
    return instance;
}

KDKeyboardDispatcher::KDKeyboardDispatcher() {
    m_listener = engine::EventListenerKeyboard::create();
    // Our own reference keeps the listener alive when the engine drops its registrations.
    m_listener->onKeyReleased = [this](engine::KeyCode code, engine::Event*) {
        if (code == engine::KeyCode::Back) onKeyBackClicked();
    };
}

KDKeyboardDispatcher::~KDKeyboardDispatcher() {
    if (m_listener && m_listener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
    }
}

void KDKeyboardDispatcher::ensureListener() {
    if (m_listener && !m_listener->isRegistered()) {
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_listener,
                                                                                                 kDispatcherPriority);
    }
}

void KDKeyboardDispatcher::addDelegate(KDKeyboardDispatcherDelegate* delegate) { m_delegates.push_back(delegate); }

void KDKeyboardDispatcher::removeDelegate(KDKeyboardDispatcherDelegate* delegate) {
    auto it = std::find(m_delegates.begin(), m_delegates.end(), delegate);
    if (it != m_delegates.end()) m_delegates.erase(it);
}

void KDKeyboardDispatcher::onKeyBackClicked() {
    // A delegate may add or remove delegates while it handles the key; walk a copy
    // and skip entries that are gone by the time their turn comes.
    const std::vector<KDKeyboardDispatcherDelegate*> snapshot = m_delegates;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        KDKeyboardDispatcherDelegate* delegate = *it;
        if (!delegate) continue;
        if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end()) continue;
        if (delegate->onKeyReleased()) break;
    }
}

} // namespace kids
