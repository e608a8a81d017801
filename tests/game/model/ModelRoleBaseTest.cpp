// Wearing and make-up on the model: items replace their type, rows become sprites
// placed as the table says, collisions and the worn-item cache, make-up targets,
// and the items the table does not hold.
#include "game/model/ModelRoleBase.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "game/model/ModelFixture.h"

#include <gtest/gtest.h>

using kids::KDScribbleNode;
using kids::SalonInfo;

namespace {

// Fixture with a fresh spa-stage model for each test. The helpers tell which picture a node shows
// and build item rows by hand, without the table.
class ModelRoleBaseTest : public testsupport::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model = makeModel(0);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use model
        // without checking it.
        ASSERT_NE(model, nullptr);
    }

    // Compares textures by pointer: the cache hands back the same texture for a file it already
    // holds, so equal pointers mean the same picture. A null node or one that is not a sprite
    // gives false.
    static bool shows(const engine::Node* node, const std::string& picture) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance().addImage(picture);
    }

    // Everything but type, picture and colour mode is fixed, and the values are unlike a node's
    // defaults, so a field that was not applied shows up in the checks.
    static SalonInfo row(const std::string& type, const std::string& picture, int colorMode) {
        SalonInfo info;
        info.type = type;
        info.name = type + "_1";
        info.texture.fileName = picture;
        info.texture.position = engine::Vec2(300, 400);
        info.texture.zOrder = 44;
        info.texture.scale = 0.5f;
        info.texture.rotation = 30;
        info.color = engine::Color3B(200, 10, 20);
        info.colorMode = colorMode;
        return info;
    }

    ModelRole* model = nullptr;
};

} // namespace

// --- wearing ---

TEST_F(ModelRoleBaseTest, DressingAnItemReplacesWhatIsWornOfItsType) {
    model->dressUp("top", "top_5");
    model->dressUp("top", "top_3");
    EXPECT_EQ(countNamed(model, "top"), 1);
    EXPECT_TRUE(shows(model->getChildByName("top"), "top_3.png"));
}

TEST_F(ModelRoleBaseTest, EveryRowIsASpritePlacedAsTheTableSaysAndOnlyRgbRowsAreTinted) {
    // Three rows of one type in a single call make up one item, so all three stay; replacement
    // happens between calls, not within one. The rows carry the same colour, but only mode 0
    // applies it, and modes 1 and 2 stay white.
    model->dressUp({row("necklace", "blower.png", 0), row("necklace", "soap.png", 1), row("necklace", "hat.png", 2)});
    ASSERT_EQ(countNamed(model, "necklace"), 3);
    std::vector<engine::Node*> pieces;
    // The pieces share z-order 44, so they keep their order of arrival and pieces[i] belongs to
    // cases[i].
    for (engine::Node* child : model->getChildren())
        if (child->getName() == "necklace") pieces.push_back(child);
    struct Case {
        const char* picture;
        engine::Color3B colour;
    };
    const Case cases[] = {{"blower.png", engine::Color3B(200, 10, 20)},
                          {"soap.png", engine::Color3B::white()},
                          {"hat.png", engine::Color3B::white()}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].picture);
        EXPECT_TRUE(shows(pieces[i], cases[i].picture));
        // The table's position is not in node coordinates, so the expected value goes through the
        // same conversion.
        EXPECT_EQ(pieces[i]->getPosition(), kids::CFVec2(300, 400, false, true));
        EXPECT_EQ(pieces[i]->getLocalZOrder(), 44);
        EXPECT_FLOAT_EQ(pieces[i]->getScale(), 0.5f);
        EXPECT_FLOAT_EQ(pieces[i]->getRotation(), 30);
        EXPECT_EQ(pieces[i]->getColor(), cases[i].colour);
    }
    // Taking off works by type and removes all three pieces at once.
    model->takeOff("necklace");
    EXPECT_EQ(countNamed(model, "necklace"), 0);
}

TEST_F(ModelRoleBaseTest, CollisionsTakeTypesOffAndTheCacheBringsThemBack) {
    // The list names the types to take off, and the last argument says whether the item is
    // remembered. The top and bottom are remembered and the dress is not, so the cache ends with
    // two entries although the dress is what is worn.
    model->dressUpWithCollision("top", "top_2", {"dress"}, true);
    model->dressUpWithCollision("bottom", "bottom_4", {"dress"}, true);
    model->dressUpWithCollision("dress", "dress_1", {"top", "bottom"}, false);
    EXPECT_EQ(countNamed(model, "top"), 0);
    EXPECT_EQ(countNamed(model, "bottom"), 0);
    EXPECT_EQ(countNamed(model, "dress"), 1);
    EXPECT_EQ(model->getWornItemCache().size(), 2u);
    EXPECT_EQ(model->getWornItemCache().count("dress"), 0u);

    // The bottom was taken off by the dress but is still in the cache, which holds enough to put
    // it on again.
    model->dressUpWithCachedType("bottom");
    EXPECT_TRUE(shows(model->getChildByName("bottom"), "bottom_4.png"));

    // A worn type is not replaced by its cached item.
    model->dressUp("top", "top_4");
    model->dressUpWithCachedType("top");
    EXPECT_EQ(countNamed(model, "top"), 1);
    EXPECT_TRUE(shows(model->getChildByName("top"), "top_4.png"));

    // A newer cached item of a type replaces the older one.
    model->dressUpWithCollision("top", "top_1", {"dress"}, true);
    EXPECT_EQ(model->getWornItemCache().at("top").front().name, "top_1");

    // Shoes were not cached in this test, so the request leaves a log line and no sprite.
    model->dressUpWithCachedType("shoes");
    EXPECT_TRUE(logContains("type:shoes not found"));
    EXPECT_EQ(countNamed(model, "shoes"), 0);
}

TEST_F(ModelRoleBaseTest, ItemsTheTableLacksAndEmptyListsLeaveTheModelAsItWas) {
    // Gives the model a worn and cached top, so that a change to either by the calls below would
    // be seen.
    model->dressUpWithCollision("top", "top_2", {"dress"}, true);
    const std::vector<std::string> before = childNames(model);
    // From here on the log holds only what the failing requests write.
    clearLog();
    model->dressUp("top", "top_99");
    model->dressUp(ModelRoleBase::InfoList{});
    // The top is listed as a collision, yet it has to stay on: taking it off for an item that
    // cannot be found would leave the model undressed.
    model->dressUpWithCollision("dress", "dress_99", {"top"}, true);
    model->makeUp(ModelRoleBase::InfoList{}, true);
    // The clearing flag is set on purpose, since a missing item must not wipe the paint already
    // there.
    model->makeUp("eyebrow", "eyebrow_99", true);
    EXPECT_EQ(childNames(model), before);
    EXPECT_TRUE(shows(model->getChildByName("top"), "top_2.png"));
    ASSERT_EQ(model->getWornItemCache().size(), 1u);
    EXPECT_EQ(model->getWornItemCache().at("top").front().name, "top_2");
    EXPECT_FALSE(logLines().empty()); // the table's own miss lines
    // The eyebrow layer kept its default picture and its paint.
    EXPECT_GT(model->getChildByName<KDScribbleNode*>("eyebrow")->paintPercent(), 0.0f);
}

// --- make-up ---

TEST_F(ModelRoleBaseTest, MakeUpSwitchesTheTargetAndClearsOnlyWhenAsked) {
    model->makeUp("lip", "lip_1", true); // the spa stage has no lip layer: nothing happens
    EXPECT_EQ(model->getChildByName("lip"), nullptr);

    model->changeToMakeUpModel();
    // One node serves the whole test: later calls change its target and paint, so the pointer
    // stays good.
    auto* lip = model->getChildByName<KDScribbleNode*>("lip");
    ASSERT_NE(lip, nullptr);
    // Counts the pixels of one picture on a fresh node where it is the sole target. When the lip
    // layer gives the same total, its old target was replaced and not added to.
    auto measured = [](const char* picture) {
        KDScribbleNode* probe = KDScribbleNode::create(175, 64);
        probe->addTarget(picture);
        return probe->getTargetPixelTotal();
    };

    model->makeUp("lip", "lip_1", true);
    EXPECT_NE(lip->getTargetSprite("lip_1.png"), nullptr);
    EXPECT_EQ(lip->getTargetPixelTotal(), measured("lip_1.png"));
    // A level stroke 140 units long across the lips, enough to give a percentage above zero.
    lip->paint(kids::CFVec2(250, 436, false, true), kids::CFVec2(390, 436, false, true));
    EXPECT_GT(lip->paintPercent(), 0.0f);

    model->makeUp("lip", "lip_2", false);
    EXPECT_EQ(lip->getTargetPixelTotal(), measured("lip_2.png"));
    EXPECT_GT(lip->paintPercent(), 0.0f); // the earlier paint stays

    model->makeUp("lip", "lip_3", true);
    EXPECT_EQ(lip->getTargetPixelTotal(), measured("lip_3.png"));
    // Exactly zero is expected, because clearing removes the paint and nothing has been drawn
    // against the new target.
    EXPECT_EQ(lip->paintPercent(), 0.0f);
}
