#include "engine/events/Menu.h"

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Stage.h"

#include <cstdio>

namespace engine {

Menu::Menu() = default;

namespace {
constexpr float kDefaultPadding = 5.0f;
}

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return engine::create<Menu>(&Menu::initWithArray, items);
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    m_enabled = true;
    m_tracking = false;
    m_selectedItem = nullptr;
    // Item positions are relative to the centre of what is on screen.
    Stage* stage = Stage::get();
    const Vec2 origin = stage->getVisibleOrigin();
    const Size visible = stage->getVisibleSize();
    setPosition(Vec2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
    for (MenuItem* item : items)
        if (item) addChild(item, 0);

    if (EventDispatcher* dispatcher = stage->getEventDispatcher()) {
        m_listener = EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(true);
        m_listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        m_listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        m_listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        m_listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        dispatcher->addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    return true;
}

Menu::~Menu() {
    if (m_listener) {
        if (m_listener->isRegistered())
            if (EventDispatcher* dispatcher = Stage::get()->getEventDispatcher())
                dispatcher->removeEventListener(m_listener);
        // The dispatcher may outlive this menu: its callbacks must not reach it.
        m_listener->onTouchBegan = nullptr;
        m_listener->onTouchMoved = nullptr;
        m_listener->onTouchEnded = nullptr;
        m_listener->onTouchCancelled = nullptr;
    }
}

std::string Menu::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Menu | Tag = %d>", getTag());
    return text;
}

void Menu::onEnter() { Layer::onEnter(); }

void Menu::onExit() {
    // A finger down while the menu leaves the stage must not leave an item pressed.
    if (m_tracking) touchCancelled();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == m_selectedItem) {
        m_selectedItem = nullptr;
        m_tracking = false;
    }
    Layer::removeChild(child, cleanup);
}

MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) {
    const auto& children = getChildren();
    // Drawn last = on top = asked first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const Vec2 local = item->convertToNodeSpace(worldPoint);
        const Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBeganAt(const Vec2& worldPoint) {
    if (m_tracking || !m_enabled) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    MenuItem* item = getItemForTouch(worldPoint);
    if (!item) return false;
    m_selectedItem = item;
    m_tracking = true;
    item->selected();
    return true;
}

void Menu::touchMovedTo(const Vec2& worldPoint) {
    if (!m_tracking) return;
    MenuItem* item = getItemForTouch(worldPoint);
    if (item == m_selectedItem) return;
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = item;
    if (m_selectedItem) m_selectedItem->selected();
}

void Menu::touchEndedAt(const Vec2& worldPoint) {
    if (!m_tracking) return;
    m_tracking = false;
    MenuItem* item = m_selectedItem;
    m_selectedItem = nullptr;
    if (!item) return;
    // A finger lifted away from the item (with no move event in between) must not fire it.
    const bool over = getItemForTouch(worldPoint) == item;
    // The callback may remove the menu or the item.
    const RefPtr<Menu> keepMenu(this);
    const RefPtr<MenuItem> keepItem(item);
    item->unselected();
    if (over) item->activate();
}

void Menu::touchCancelled() {
    if (m_selectedItem) m_selectedItem->unselected();
    m_selectedItem = nullptr;
    m_tracking = false;
}

bool Menu::onTouchBegan(Touch* touch, Event*) { return touch && touchBeganAt(touch->getLocation()); }
void Menu::onTouchMoved(Touch* touch, Event*) {
    if (touch) touchMovedTo(touch->getLocation());
}
void Menu::onTouchEnded(Touch* touch, Event*) { touchEndedAt(touch ? touch->getLocation() : Vec2()); }
void Menu::onTouchCancelled(Touch*, Event*) { touchCancelled(); }

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* child : getChildren()) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0, y - h / 2.0f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.0f;
    for (Node* child : getChildren()) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.0f, 0));
        x += w + padding;
    }
}

} // namespace engine
