/*
 * Drives a menu with one button through whole touches and checks which item is selected, which
 * picture shows and whether the callback fires. Most tests call the menu's touch methods directly,
 * in the order began, moved, then ended or cancelled. One test sends the same touch through the
 * Director's shared dispatcher instead. The fixture's counter and last sender, both written by the
 * item's callback, are how a test sees an activation.
 */
#include "engine/events/Menu.h"

#include "../render/RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

using testing_support::writeSolidPicture;

// A menu at the world origin with one 20x10 picture button centred on (50, 50).
class MenuTouches : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::glContext();
        const std::string picture = writeSolidPicture("button.png", 20, 10, Color4B(200, 200, 200, 255));
        normal = Sprite::create(picture);
        pressed = Sprite::create(picture);
        pressed->setColor(Color3B::gray());
        // The callback captures the fixture, so it may only run while the test object lives.
        item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        item->setTag(11);
        item->setPosition(50, 50);
        menu = Menu::create(item);
        menu->setPosition(0, 0);
    }
    // The fixture's raw pointers hold no references of their own. Clearing the pool here lets go
    // of what the create calls handed out, so nothing may use them afterwards.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }

    Sprite* normal = nullptr;
    Sprite* pressed = nullptr;
    MenuItemSprite* item = nullptr;
    Menu* menu = nullptr;
    int activations = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTouches, SelectsUnselectsAndActivatesTheItemUnderTheFinger) {
    EXPECT_FALSE(menu->touchBeganAt(Vec2(10, 10))) << "no item there: the touch is not claimed";
    // The button covers x 40 to 60 and y 45 to 55, so (45, 48) is on it and (10, 10) above is not.
    ASSERT_TRUE(menu->touchBeganAt(Vec2(45, 48)));
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());

    menu->touchMovedTo(Vec2(70, 50)); // off the item
    EXPECT_FALSE(item->isSelected());
    EXPECT_TRUE(normal->isVisible());
    // One unit inside the right and top edges, which lie at x 60 and y 55.
    menu->touchMovedTo(Vec2(59, 54)); // back on it (edges count)
    EXPECT_TRUE(item->isSelected());
    menu->touchEndedAt(Vec2(59, 54));
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    EXPECT_FALSE(item->isSelected());

    // Released away from the item: nothing fires.
    ASSERT_TRUE(menu->touchBeganAt(Vec2(50, 50)));
    menu->touchMovedTo(Vec2(90, 90));
    menu->touchEndedAt(Vec2(90, 90));
    EXPECT_EQ(activations, 1);

    // Lifted elsewhere with no move in between: nothing fires either.
    ASSERT_TRUE(menu->touchBeganAt(Vec2(50, 50)));
    menu->touchEndedAt(Vec2(90, 90));
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(item->isSelected());

    // A cancelled touch unselects without firing.
    ASSERT_TRUE(menu->touchBeganAt(Vec2(50, 50)));
    menu->touchCancelled();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(activations, 1);
}

TEST_F(MenuTouches, IgnoresTouchesWhileDisabledHiddenOrOnADisabledItem) {
    menu->setEnabled(false);
    EXPECT_FALSE(menu->touchBeganAt(Vec2(50, 50)));
    menu->setEnabled(true);
    menu->setVisible(false);
    EXPECT_FALSE(menu->touchBeganAt(Vec2(50, 50)));
    menu->setVisible(true);
    item->setEnabled(false);
    EXPECT_FALSE(menu->touchBeganAt(Vec2(50, 50)));
    // Called straight on the item, past the menu, to show that the item checks its own enabled
    // state.
    item->activate();
    EXPECT_EQ(activations, 0) << "a disabled item does not fire";
    item->setEnabled(true);
    // This touch is left open on purpose: the next one is refused only because the menu is still
    // following it.
    EXPECT_TRUE(menu->touchBeganAt(Vec2(50, 50)));
    EXPECT_FALSE(menu->touchBeganAt(Vec2(50, 50))) << "one touch at a time";
}

TEST_F(MenuTouches, TouchesArriveThroughTheEventDispatcher) {
    Scene* scene = Scene::create();
    scene->addChild(menu);
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // The dispatcher outlives this test, so the scene set here is taken back at the end, before
    // TearDown clears the pool.
    dispatcher->setSceneForOrdering(scene);
    scene->onEnter();
    Touch touch;
    touch.setTouchInfo(1, Vec2(50, 50));
    EventTouch event;
    event.setTouches({&touch});
    event.setEventCode(EventTouch::EventCode::Began);
    dispatcher->dispatchTouchEvent(&event);
    EXPECT_TRUE(item->isSelected());
    // The same event and touch objects are sent again with only the code changed, so the release
    // lands where the press did.
    event.setEventCode(EventTouch::EventCode::Ended);
    dispatcher->dispatchTouchEvent(&event);
    EXPECT_EQ(activations, 1);
    scene->onExit();
    dispatcher->setSceneForOrdering(nullptr);
}

TEST_F(MenuTouches, ImagesCanBeReplacedAndTheMenuDescribesItself) {
    menu->setTag(42);
    EXPECT_EQ(menu->getDescription(), "<Menu | Tag = 42>");
    Sprite* other = Sprite::create(writeSolidPicture("button_big.png", 30, 30, Color4B(0, 0, 0, 255)));
    item->setNormalImage(other);
    EXPECT_EQ(item->getNormalImage(), other);
    EXPECT_EQ(normal->getParent(), nullptr) << "the old image left the item";
    EXPECT_EQ(item->getContentSize(), Size(30, 30));
    Sprite* disabled = Sprite::create(writeSolidPicture("button_off.png", 30, 30, Color4B(9, 9, 9, 255)));
    item->setDisabledImage(disabled);
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(other->isVisible());

    EXPECT_EQ(MenuItemImage::create("missing_button.png", ""), nullptr);
    // An empty name means no picture for that state, whereas the unreadable normal picture above
    // makes the whole creation fail.
    MenuItemImage* image = MenuItemImage::create("button.png", "", "");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getSelectedImage(), nullptr);
    image->setUserObject(menu);
    EXPECT_EQ(image->getUserObject(), menu);
}

TEST_F(MenuTouches, AlignmentSpreadsItemsAroundTheMenuOrigin) {
    MenuItemSprite* second = MenuItemSprite::create(Sprite::create("button.png"), nullptr);
    menu->addChild(second);
    // Two 20-wide items and a gap of 10 make 50, running from -25 to 25, so the centres fall at
    // -15 and 15.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(item->getPosition(), Vec2(-15, 0));
    EXPECT_EQ(second->getPosition(), Vec2(15, 0));
    // Two 10-high items without a gap run from 10 down to -10. The first item goes on top, with
    // its centre at 5.
    menu->alignItemsVerticallyWithPadding(0);
    EXPECT_EQ(item->getPosition(), Vec2(0, 5));
    EXPECT_EQ(second->getPosition(), Vec2(0, -5));
}

} // namespace
} // namespace engine
