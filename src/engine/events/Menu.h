#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;
class Event;

/// A layer of menu items that tracks one touch: the item under the finger is selected,
/// unselected when the finger leaves it, and activated when the finger lifts over it.
/// A disabled menu (or a hidden one, or one off stage) claims no touch.
///
/// Like a layer it covers the design resolution; it is placed at the centre of the
/// visible area with its anchor ignored, so item positions are relative to that centre.
class Menu : public Layer {
public:
    /// Autoreleased. Items are added at z 0 in order.
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    template <typename... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    virtual bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    // --- alignment (items placed around the menu's origin) ---
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    /// "<Menu | Tag = %d>"
    std::string getDescription() const;

    // --- touches (the menu's listener calls these; public for hosts and tests) ---
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    /// The same by world point.
    bool touchBeganAt(const Vec2& worldPoint);
    void touchMovedTo(const Vec2& worldPoint);
    void touchEndedAt(const Vec2& worldPoint);
    void touchCancelled();
    /// The item being tracked, or null.
    MenuItem* getSelectedItem() const { return m_selectedItem; }
    bool isTrackingTouch() const { return m_tracking; }

    void onEnter() override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;

protected:
    Menu(); // out of line: the RefPtr members' types are only declared here
    friend struct Creation;
    /// The enabled, visible item whose box holds the point (topmost first).
    virtual MenuItem* getItemForTouch(const Vec2& worldPoint);

private:
    bool m_enabled = true;
    bool m_tracking = false;
    MenuItem* m_selectedItem = nullptr;
    RefPtr<EventListenerTouchOneByOne> m_listener;
};

} // namespace engine
