#include "engine/events/EventListener.h"

#include "engine/base/RefPtr.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return engine::create<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(m_claimed.begin(), m_claimed.end(), touch) != m_claimed.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() { return engine::create<EventListenerKeyboard>(); }

} // namespace engine
