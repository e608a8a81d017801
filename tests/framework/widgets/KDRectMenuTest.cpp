#include "framework/widgets/KDRectMenu.h"

#include "framework/scenes/FrontEndFixture.h"

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

using kids::KDRectMenu;

namespace {

constexpr engine::Color4B kOpaque(250, 40, 40, 255);
constexpr engine::Color4B kClear(0, 0, 0, 0);
constexpr engine::Color4B kFaint(250, 40, 40, 10);

class KDRectMenuTest : public testsupport::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // "front": only its right half is opaque. "back": opaque except a faint top band.
        writePicture("front.png", 100, 100, [](int x, int) { return x >= 50 ? kOpaque : kClear; });
        writePicture("back.png", 100, 100, [](int, int y) { return y >= 80 ? kFaint : kOpaque; });
        // "edges": only the last column and the top row are opaque.
        writePicture("edges.png", 40, 20, [](int x, int y) { return x == 39 || y == 19 ? kOpaque : kClear; });
    }

    engine::MenuItemSprite* item(const char* picture, int tag, const engine::Vec2& position) {
        auto* result = engine::MenuItemSprite::create(
            engine::Sprite::create(picture), nullptr, nullptr,
            [this](engine::Ref* sender) { picked.push_back(static_cast<engine::Node*>(sender)->getTag()); });
        result->setTag(tag);
        result->setPosition(position);
        return result;
    }

    void show(KDRectMenu* menu) {
        menu->setPosition(0, 0);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(menu);
        runScene(scene);
    }

    std::vector<int> picked;
};

} // namespace

TEST_F(KDRectMenuTest, TransparentPixelsOfTheFrontItemLetTheTouchThrough) {
    // Both boxes cover (150..250, 250..350); "front" was added last, so it is asked first.
    show(KDRectMenu::create(item("back.png", 3, {200, 300}), item("front.png", 1, {200, 300})));
    struct Case {
        engine::Vec2 at;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{230, 300}, {1}}, // opaque part of the front picture
        {{170, 300}, {3}}, // transparent front over the opaque back
        {{170, 345}, {}},  // front transparent, back only faint (alpha 10): nobody
        {{100, 300}, {}},  // outside both boxes
    };
    for (const Case& c : cases) {
        picked.clear();
        tap(c.at);
        EXPECT_EQ(picked, c.expected) << c.at.x << "," << c.at.y;
    }
}

TEST_F(KDRectMenuTest, EdgesReadTheLastColumnAndRow) {
    engine::MenuItemSprite* edges = item("edges.png", 7, {0, 0});
    edges->setAnchorPoint(engine::Vec2(0, 0));
    struct Case {
        engine::Vec2 local;
        int alpha;
    };
    const Case cases[] = {
        {{40, 5}, 255},                     // right edge: last column
        {{39.5f, 5}, 255},                  // rounds to 40, limited to 39
        {{38.4f, 5}, 0},   {{10, 20}, 255}, // top edge: last row
        {{10, 18.4f}, 0},  {{0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KDRectMenu::alphaAt(edges, c.local), c.alpha) << c.local.x << "," << c.local.y;
    }

    show(KDRectMenu::create(edges));
    picked.clear();
    tap({40, 5});
    EXPECT_EQ(picked, std::vector<int>{7});
    picked.clear();
    tap({20, 5});
    EXPECT_TRUE(picked.empty());
}

TEST_F(KDRectMenuTest, HiddenAndDisabledItemsAreSkipped) {
    engine::MenuItemSprite* front = item("back.png", 1, {200, 300});
    engine::MenuItemSprite* behind = item("back.png", 2, {200, 300});
    show(KDRectMenu::create(behind, front));
    front->setEnabled(false);
    tap({200, 300});
    front->setEnabled(true);
    front->setVisible(false);
    tap({200, 300});
    EXPECT_EQ(picked, (std::vector<int>{2, 2}));
}
