#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "framework/painting/ScribbleNode.h"

namespace engine {
class EventListenerTouchOneByOne;
}

namespace kids {

/// A ScribbleNode that paints under the finger: a stamp where the touch begins, a
/// stroke along each move, a stamp where it ends (each switchable). Its listener has
/// fixed priority 1 and swallows the touches it claims.
class ScribbleTouchNode : public ScribbleNode {
public:
    static constexpr int kTouchPriority = 1;

    /// Autoreleased; null when the canvas cannot be made.
    static ScribbleTouchNode* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size) override;
    ~ScribbleTouchNode() override;

    /// A disabled node claims no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setPaintOnTouchBegan(bool paint) { m_paintOnBegan = paint; }
    void setPaintOnTouchMoved(bool paint) { m_paintOnMoved = paint; }
    void setPaintOnTouchEnded(bool paint) { m_paintOnEnded = paint; }
    bool isPaintOnTouchBegan() const { return m_paintOnBegan; }
    bool isPaintOnTouchMoved() const { return m_paintOnMoved; }
    bool isPaintOnTouchEnded() const { return m_paintOnEnded; }

protected:
    friend struct engine::Creation;
    ScribbleTouchNode() = default;

private:
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
    bool m_enabled = true;
    bool m_paintOnBegan = true;
    bool m_paintOnMoved = true;
    bool m_paintOnEnded = true;
};

} // namespace kids
