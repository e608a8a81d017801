// The model character's three stages, built from the generated content: the
// children by name, kind and z-order, the stage changes and resets, the hair
// animations, and the spa-stage face drawn for real.
#include "game/model/ModelRole.h"

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "framework/launch/Resolution.h"
#include "framework/painting/KDScribbleNode.h"
#include "game/model/ModelFixture.h"
#include "support/TexturePixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

using kids::KDScribbleNode;

namespace {

// The tests reach the pictures a model shows through the two helpers below: one compares textures,
// the other asks a scribble layer for its coverage. Neither reads pixels back, so tests that care
// about what is really drawn render to an image themselves.
class ModelRoleTest : public testsupport::ModelFixture {
protected:
    /// Whether a sprite shows the whole of that picture file.
    static bool showsPicture(const engine::Node* node, const std::string& picture) {
        // The comparison is by texture pointer, so it rests on the cache handing back the same
        // texture for the same path. A null node or one that is not a sprite gives false, so a
        // missing child fails the expectation and does not crash the test.
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(picture);
        return sprite && texture && sprite->getTexture() == texture;
    }

    /// Every coloured pixel count of a scribble layer's canvas, through its coverage.
    static bool hasPaint(KDScribbleNode* layer) { return layer && layer->paintPercent() > 0.0f; }

    // Borrowed, not owned: the model hangs under the stage, and removing it there destroys it and
    // leaves this pointer dangling. Tests that loop over model ids point it at a new model each
    // round.
    ModelRole* model = nullptr;
};

// One expected child of the spa stage. The scribble flag says whether the child has to be a
// KDScribbleNode; the check works both ways, so a plain node in place of a paint layer fails, and
// so does the reverse.
struct SpaChild {
    const char* name;
    int zOrder;
    bool scribble;
    engine::Vec2 position;
};

// In drawing order: z-order, then creation order.
const SpaChild kSpaStage[] = {
    {"eyeframe", 50, false, {320, 593}},
    {"eyecorner", 50, false, {318.5f, 597}},
    {"eye", 60, false, {234, 592.5f}},
    {"eye", 60, false, {405.5f, 592.5f}},
    {"eyelid", 62, false, {318.5f, 597}},
    {"eye_pouch", 62, false, {322.5f, 575}},
    {"model_main", 65, false, {320, 527}},
    {"eyebrow", 70, true, {318, 642}},
    {"render_eye_brow", 71, true, {318, 642}},
    {"mouth", 80, false, {320.5f, 436}},
    {"eyeliner", 100, true, {319, 593}},
    // On the skin, under the hair: the hair is never drawn over.
    {"render_aestates", 141, true, {318, 561}},
    {"render_acne", 142, true, {318, 561}},
    {"black_head", 143, false, {318.5f, 499}},
    {"render_mask", 144, true, {320, 559}},
    {"render_dirty", 145, true, {315, 575.5f}},
    {"hair", 150, false, {370, 464}},
};

// Compares by index, so the children must already lie in drawing order. A failed ASSERT leaves
// only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as
// well.
void expectSpaStage(const ModelRole* model) {
    const auto& children = model->getChildren();
    // This has to stay fatal: the loop indexes the table by the child count, and a model with an
    // extra child would read past its end.
    ASSERT_EQ(children.size(), std::size(kSpaStage));
    for (size_t i = 0; i < children.size(); ++i) {
        const SpaChild& want = kSpaStage[i];
        const engine::Node* child = children[i];
        // Names alone would not tell the two "eye" entries apart, so the messages here carry the
        // index, and the position check below separates them.
        EXPECT_EQ(child->getName(), want.name) << i;
        EXPECT_EQ(child->getLocalZOrder(), want.zOrder) << want.name;
        EXPECT_EQ(dynamic_cast<const KDScribbleNode*>(child) != nullptr, want.scribble) << want.name;
        EXPECT_EQ(child->getPosition(), want.position) << want.name;
    }
}

} // namespace

// --- spa stage ---

TEST_F(ModelRoleTest, SpaStageHasEveryPartByNameKindAndZOrder) {
    // Ids count from 0 while picture names count from 1, so id 0 is expected to show
    // model_1/face.png and hhair_1_1.png.
    model = makeModel(0);
    ASSERT_NE(model, nullptr);
    ASSERT_NO_FATAL_FAILURE(expectSpaStage(model));
    EXPECT_EQ(model->getChildByName("model_main")->getTag(), 0);
    EXPECT_TRUE(showsPicture(model->getChildByName("model_main"), "model_1/face.png"));
    EXPECT_TRUE(showsPicture(model->getChildByName("hair"), "animation/hhair_1_1.png"));
    EXPECT_TRUE(model->eyePads.empty());

    // Canvas sizes are checked apart from the table because only the scribble layers have a size
    // of their own to agree on.
    struct Layer {
        const char* name;
        engine::Size size;
    };
    for (const Layer& l :
         {Layer{"eyebrow", {331, 60}}, Layer{"render_eye_brow", {331, 60}}, Layer{"eyeliner", {327, 67}},
          Layer{"render_acne", {287, 372}}, Layer{"render_aestates", {287, 372}}, Layer{"render_dirty", {384, 459}},
          Layer{"render_mask", {376, 418}}}) {
        EXPECT_EQ(model->getChildByName(l.name)->getContentSize(), l.size) << l.name;
    }
}

TEST_F(ModelRoleTest, ProblemLayersShowTheirPictureAndMeasureTheLastTarget) {
    model = makeModel(2);
    ASSERT_NE(model, nullptr);
    // The picture number is the model id plus one: id 2 gives eyepouch_3.png.
    EXPECT_TRUE(showsPicture(model->getChildByName("eye_pouch"), "eyepouch_3.png"));
    // Shown at once: the problem pictures are painted in, the mask layer starts empty.
    for (const char* name :
         {"eyebrow", "eyeliner", "render_eye_brow", "render_acne", "render_aestates", "render_dirty"})
        EXPECT_TRUE(hasPaint(model->getChildByName<KDScribbleNode*>(name))) << name;
    auto* mask = model->getChildByName<KDScribbleNode*>("render_mask");
    EXPECT_FALSE(hasPaint(mask));
    // The targets must be found by picture name even though nothing is painted yet, since an empty
    // layer could otherwise simply lack them.
    for (const char* target : {"mask_use_1.png", "mask_use_2.png", "mask_use_3.png"})
        EXPECT_NE(mask->getTargetSprite(target), nullptr) << target;

    // The coverage reference is the last added target: bubble.png for the dirt layer.
    auto* dirty = model->getChildByName<KDScribbleNode*>("render_dirty");
    // The probe has the size of the dirt layer, 384 by 459, so equal pixel totals mean equal
    // targets.
    auto* probe = KDScribbleNode::create(384, 459);
    probe->addTarget("bubble.png");
    EXPECT_EQ(dirty->getTargetPixelTotal(), probe->getTargetPixelTotal());
    probe->addTarget("dirty.png");
    // Adding dirty.png must move the total away. This shows that the two pictures give different
    // totals, so the equality above really tells which one was added last.
    EXPECT_NE(dirty->getTargetPixelTotal(), probe->getTargetPixelTotal());
}

TEST_F(ModelRoleTest, TakeOffEyeRemovesBothDefaultEyes) {
    model = makeModel();
    // Two eyes are needed first, or the check for none afterwards would prove nothing about
    // removing both.
    ASSERT_EQ(countNamed(model, "eye"), 2);
    model->takeOff("eye");
    EXPECT_EQ(countNamed(model, "eye"), 0);
    // The table has 17 entries, so 15 children must remain: taking off the eyes may not drag other
    // parts along.
    EXPECT_EQ(model->getChildrenCount(), std::size(kSpaStage) - 2);
}

// --- make-up stage ---

TEST_F(ModelRoleTest, MakeUpStageRemovesOnlyTheFirstOfEachSpaOnlyNameAndAddsFourLayers) {
    model = makeModel();
    // What spa tools add, and a second copy of two names, so "first only" shows.
    for (const char* name : {"water", "nasalpaste_use", "render_dirty", "black_head"}) {
        // The spa stage has no "water" or "nasalpaste_use", so these extras are the first of their
        // name and must go. For "render_dirty" and "black_head" the model has its own child, so
        // the extra is the second and must stay. Z-order 300 puts it behind the original in
        // drawing order.
        engine::Node* extra = engine::Node::create();
        extra->setName(name);
        model->addChild(extra, 300);
    }
    model->changeToMakeUpModel();

    for (const char* gone :
         {"water", "render_eye_brow", "eye_pouch", "render_acne", "render_aestates", "render_mask", "nasalpaste_use"})
        EXPECT_EQ(countNamed(model, gone), 0) << gone;
    // The later copies stay, and they are not the scribble layers.
    ASSERT_EQ(countNamed(model, "render_dirty"), 1);
    // The typed lookup gives null when the child found is of another type. One "render_dirty" is
    // left, so null here means it is the plain extra node and the scribble layer was the one
    // removed.
    EXPECT_EQ(model->getChildByName<KDScribbleNode*>("render_dirty"), nullptr);
    EXPECT_EQ(countNamed(model, "black_head"), 1);
    // The model's own black_head sits at 143, so 300 identifies the survivor as the extra.
    EXPECT_EQ(model->getChildByName("black_head")->getLocalZOrder(), 300);

    for (const char* kept : {"model_main", "eyeframe", "eyecorner", "eyelid", "mouth", "hair"})
        EXPECT_EQ(countNamed(model, kept), 1) << kept;
    EXPECT_EQ(countNamed(model, "eye"), 2);
    // Eyebrow and eyeliner keep their default pictures into the make-up scene.
    EXPECT_TRUE(hasPaint(model->getChildByName<KDScribbleNode*>("eyebrow")));
    EXPECT_TRUE(hasPaint(model->getChildByName<KDScribbleNode*>("eyeliner")));

    // What each new layer must look like. The lip layer shares the mouth's position, (320.5, 436),
    // and its z-order of 120 puts it above the mouth at 80; all four stay below the hair at 150.
    struct MakeUpLayer {
        const char* name;
        engine::Vec2 position;
        engine::Size size;
        int zOrder;
    };
    for (const MakeUpLayer& l :
         {MakeUpLayer{"lip", {320.5f, 436}, {175, 64}, 120}, MakeUpLayer{"eyeshadow", {319, 597}, {407, 139}, 90},
          MakeUpLayer{"eyelash", {319, 597}, {337, 86}, 110}, MakeUpLayer{"blush", {318, 537}, {429, 374}, 80}}) {
        auto* layer = model->getChildByName<KDScribbleNode*>(l.name);
        ASSERT_NE(layer, nullptr) << l.name;
        EXPECT_EQ(layer->getPosition(), l.position) << l.name;
        EXPECT_EQ(layer->getContentSize(), l.size) << l.name;
        EXPECT_EQ(layer->getLocalZOrder(), l.zOrder) << l.name;
        // The make-up layers must start empty, unlike the eyebrow and eyeliner layers, which
        // already carry paint.
        EXPECT_FALSE(hasPaint(layer)) << l.name;
    }
}

TEST_F(ModelRoleTest, ResetMakeUpRebuildsTheFreshSpaStage) {
    // The model is taken through both later stages, with lip colour applied on the way, so the
    // reset has to undo everything and not just the last change. The full table then catches
    // leftovers as well as missing parts.
    model = makeModel();
    model->changeToMakeUpModel();
    model->makeUp("lip", "lip_1", true);
    model->changeToDressUpModel();
    model->resetMakeUp();
    ASSERT_NO_FATAL_FAILURE(expectSpaStage(model));
}

// --- dress-up stage ---

TEST_F(ModelRoleTest, DressUpStageHoldsExactlyTheSnapshotBodyHairAndDefaultClothes) {
    // A null top marks a model id without default clothes; the second half of the loop is skipped
    // for it.
    struct Case {
        int modelId;
        const char* top;
        const char* bottom;
    };
    for (const Case& c : {Case{0, "top_5", "bottom_5"}, Case{1, "top_3", "bottom_3"}, Case{2, "top_2", "bottom_2"},
                          Case{3, "top_1", "bottom_1"}, Case{7, nullptr, nullptr}}) {
        SCOPED_TRACE(c.modelId);
        model = makeModel(c.modelId);
        ASSERT_NE(model, nullptr);
        model->changeToMakeUpModel();
        // Only the name makes this sprite a towel; the hat picture merely gives it something to
        // draw. It must not survive the stage change.
        engine::Sprite* towel = engine::Sprite::create("hat.png");
        towel->setName("bath_towel");
        model->addChild(towel, 170);
        model->changeToDressUpModel();

        // A multiset keeps duplicates, so a second "hair" or "top" left from an earlier stage
        // fails the comparison where a plain set would hide it.
        std::multiset<std::string> names;
        for (const std::string& n : childNames(model)) names.insert(n);
        // A model id outside 0 to 3 has no body pictures either: only the snapshot and the shoes.
        const std::multiset<std::string> expected =
            c.top ? std::multiset<std::string>{"render_face", "model_main", "hair", "top", "bottom", "shoes"}
                  : std::multiset<std::string>{"render_face", "shoes"};
        EXPECT_EQ(names, expected);

        auto* face = model->getChildByName<engine::RenderTexture*>("render_face");
        ASSERT_NE(face, nullptr);
        // At 11 the snapshot lies above the body at 1 and below the hair at 150.
        EXPECT_EQ(face->getLocalZOrder(), 11);
        // Scaled by 0.18, the 640 by 960 snapshot covers about 115 by 173 units, the size of the
        // head on the full figure.
        EXPECT_FLOAT_EQ(face->getScale(), 0.18f);
        EXPECT_EQ(face->getPosition(), engine::Vec2(318, 860));
        EXPECT_EQ(face->getPixelsWide(), 640);
        EXPECT_EQ(face->getPixelsHigh(), 960);
        EXPECT_TRUE(showsPicture(model->getChildByName("shoes"), "shoes_2.png"));
        EXPECT_TRUE(logContains("***********changeToDressUpModel::init()**************"));
        // Without default clothes nothing may be entered in the cache, although the shoes are
        // worn. Leaving the round here also keeps the null names from reaching the std::string
        // constructions below, which would be undefined behaviour.
        if (!c.top) {
            EXPECT_TRUE(model->getWornItemCache().empty());
            continue;
        }
        const int number = c.modelId + 1;
        EXPECT_TRUE(
            showsPicture(model->getChildByName("model_main"), "model/model_" + std::to_string(number) + ".png"));
        EXPECT_EQ(model->getChildByName("model_main")->getLocalZOrder(), 1);
        EXPECT_TRUE(
            showsPicture(model->getChildByName("hair"), "model/hair_default_" + std::to_string(number) + ".png"));
        EXPECT_EQ(model->getChildByName("hair")->getLocalZOrder(), 150);
        EXPECT_TRUE(showsPicture(model->getChildByName("top"), std::string(c.top) + ".png"));
        EXPECT_TRUE(showsPicture(model->getChildByName("bottom"), std::string(c.bottom) + ".png"));
        // Top and bottom only: the default hair and shoes are worn without being cached.
        EXPECT_EQ(model->getWornItemCache().size(), 2u);
    }
}

TEST_F(ModelRoleTest, SnapshotFreezesTheFaceFeaturesWithoutFaceHairOrTowel) {
    model = makeModel();
    model->changeToMakeUpModel();
    engine::Sprite* towel = engine::Sprite::create("hat.png");
    towel->setName("bath_towel");
    // The towel is moved over the area probed near the end of the test, so an unwanted towel would
    // show up there.
    towel->setPosition(310, 800);
    model->addChild(towel, 170);
    model->changeToDressUpModel();
    auto* face = model->getChildByName<engine::RenderTexture*>("render_face");
    ASSERT_NE(face, nullptr);
    // The caller holds a reference to this image and gives it back with release at the end.
    engine::Image* image = face->newImage();
    ASSERT_NE(image, nullptr);
    // Row 0 is the top. The eyes are in; the face picture (the body has its own skin),
    // the hair and the towel are not.
    auto alphaAt = [image](float x, float y) { return image->getPixel(int(x), int(960 - y)).a; };
    // The y axis is flipped and the result truncated: (234, 592.5) is read at column 234, row 367,
    // from 960 - 592.5 = 367.5.
    EXPECT_GT(alphaAt(234, 592.5f), 200);
    EXPECT_GT(alphaAt(320.5f, 436), 200); // mouth
    EXPECT_EQ(alphaAt(320, 380), 0);      // chin: face picture only
    EXPECT_EQ(alphaAt(100, 400), 0);      // hair only
    EXPECT_EQ(alphaAt(310, 850), 0);      // towel and hair only
    image->release();
}

TEST_F(ModelRoleTest, ResetDressUpKeepsTheSnapshotAndCachesExactlyTheDefaults) {
    model = makeModel(1);
    model->changeToMakeUpModel();
    model->changeToDressUpModel();
    // Kept to compare by pointer after the reset: the snapshot must be the very same node, not one
    // taken again from a model that no longer has its face parts.
    engine::Node* face = model->getChildByName("render_face");
    // Top, hair and shoes all leave their defaults here, so the picture checks after the reset
    // cannot pass on items that were never changed.
    model->dressUpWithCollision("dress", "dress_1", {"top", "bottom"}, false);
    model->dressUpWithCollision("top", "top_4", {"dress"}, true);
    model->dressUp("hair", "hair_2");
    model->dressUp("shoes", "shoes_1");

    model->resetDressUp();
    EXPECT_EQ(model->getChildByName("render_face"), face);
    EXPECT_EQ(face->getLocalZOrder(), 11);
    std::multiset<std::string> names;
    for (const std::string& n : childNames(model)) names.insert(n);
    EXPECT_EQ(names, (std::multiset<std::string>{"render_face", "model_main", "hair", "top", "bottom", "shoes"}));
    // The reset puts on shoes_4, while entering the stage gives shoes_2, so the two paths do not
    // share their default shoes.
    EXPECT_TRUE(showsPicture(model->getChildByName("shoes"), "shoes_4.png"));
    EXPECT_TRUE(showsPicture(model->getChildByName("top"), "top_3.png"));
    EXPECT_TRUE(showsPicture(model->getChildByName("hair"), "model/hair_default_2.png"));

    const auto& cache = model->getWornItemCache();
    // These checks are fatal because at() throws for a missing key and front() on an empty list is
    // undefined.
    ASSERT_EQ(cache.size(), 2u);
    ASSERT_EQ(cache.count("top"), 1u);
    ASSERT_EQ(cache.count("bottom"), 1u);
    // Exactly one entry: top_4 from before the reset may not remain beside the default top_3.
    ASSERT_EQ(cache.at("top").size(), 1u);
    EXPECT_EQ(cache.at("top").front().name, "top_3");
    EXPECT_EQ(cache.at("bottom").front().name, "bottom_3");
}

TEST_F(ModelRoleTest, EnteringDressUpKeepsACachedTopTheDefaultWouldReplace) {
    model = makeModel(0);
    model->changeToMakeUpModel();
    // Puts top_2 in the cache before the dress-up stage exists, so entering that stage meets an
    // entry under the same key as its default.
    model->dressUpWithCollision("top", "top_2", {"dress"}, true);
    model->changeToDressUpModel();
    // The sprite shown and the cache differ on purpose: top_5 is worn while top_2 stays cached.
    // Bottom had no entry, so its default is cached as usual.
    EXPECT_TRUE(showsPicture(model->getChildByName("top"), "top_5.png"));
    EXPECT_EQ(model->getWornItemCache().at("top").front().name, "top_2");
    EXPECT_EQ(model->getWornItemCache().at("bottom").front().name, "bottom_5");
}

// --- hair ---

TEST_F(ModelRoleTest, HairAnimationsStackWhenOnAndAllStopWithOff) {
    model = makeModel();
    auto* hair = model->getChildByName<engine::Sprite*>("hair");
    ASSERT_NE(hair, nullptr);
    // Plain functions, not member pointers: GCC 12 with the sanitizers miscompiles the member
    // pointer call here (a misplaced `this`, then a crash).
    struct Case {
        // Lambdas without captures convert to this plain pointer type, so the cases can stay in a
        // simple table.
        void (*animate)(ModelRole*, bool);
        const char* frame2;
    };
    for (const Case& c :
         {Case{[](ModelRole*m, bool on) { m->showWaterFlowAnimOfHair(on); }, "animation/wethair_1_2.png"},
          Case{[](ModelRole*m, bool on) { m->showWindFlowAnimOfHair(on); }, "animation/hhair_1_2.png"}}) {
        SCOPED_TRACE(c.frame2);
        // Switched on twice, the animation must run twice: a second call neither replaces nor
        // ignores the first. One call with false then has to stop both.
        c.animate(model, true);
        c.animate(model, true);
        EXPECT_EQ(hair->getNumberOfRunningActions(), 2u);
        runFor(0.3); // into the second frame (0.2 s each)
        // The frames are written into one texture in turn: what it holds is the second.
        EXPECT_TRUE(testsupport::textureHoldsPicture(hair->getTexture(), c.frame2));
        c.animate(model, false);
        EXPECT_EQ(hair->getNumberOfRunningActions(), 0u);
        // Both animations end on the dry picture hhair_1_1.png, also the wet one.
        EXPECT_TRUE(showsPicture(hair, "animation/hhair_1_1.png"));
    }
    model->takeOff("hair");
    model->showWindFlowAnimOfHair(true); // no hair: nothing to animate, nothing breaks
    EXPECT_EQ(model->getChildByName("hair"), nullptr);
}

// --- ownership ---

TEST_F(ModelRoleTest, ControllerForgetsAModelThatIsDestroyed) {
    model = makeModel();
    // Checked first, since a controller that never knew the model would pass the final check too.
    ASSERT_EQ(GameController::getInstance()->getModelRole(), model);
    stage->removeChild(model, true);
    // The controller is asked only after a whole frame, so the test does not demand that it
    // forgets the model at the moment of removal.
    runFrames(1);
    EXPECT_EQ(GameController::getInstance()->getModelRole(), nullptr);
}

// --- drawing ---

TEST_F(ModelRoleTest, SpaFaceDrawsWithEyesShowingThroughTheOpenings) {
    std::filesystem::create_directories("test-shots");
    for (int modelId = 0; modelId < 4; ++modelId) {
        SCOPED_TRACE(modelId);
        model = makeModel(modelId);
        ASSERT_NE(model, nullptr);
        engine::RenderTexture* frame = engine::RenderTexture::create(640, 960);
        ASSERT_NE(frame, nullptr);
        frame->beginWithClear(1, 1, 1, 1);
        // With the identity transform and a 640 by 960 target, model units equal pixels. The visit
        // has to stay between begin and end to land in this texture.
        model->visit(*engine::Renderer::getCurrent(), engine::AffineTransform::identity());
        frame->end();
        engine::Image* image = frame->newImage();
        ASSERT_NE(image, nullptr);
        // For people to look at: the whole spa-stage model on white.
        image->saveToFile("test-shots/model_spa_" + std::to_string(modelId + 1) + ".png", false);

        auto at = [image](float x, float y) { return image->getPixel(static_cast<int>(x), static_cast<int>(960 - y)); };
        // A point between eyes and mouth serves as the reference, so the check follows each
        // model's own skin colour.
        const engine::Color4B skin = at(320, 500);
        // The eye pictures lie under the face; the openings let them through.
        for (float eyeX : {234.0f, 405.5f}) {
            const engine::Color4B eye = at(eyeX, 592.5f);
            // The differences of the three channels are added up. For example, skin (240, 200,
            // 180) against eye (90, 60, 50) gives 150 + 140 + 130 = 420, well over 60; a closed
            // opening would show skin again and give a sum near 0.
            EXPECT_GT(std::abs(eye.r - skin.r) + std::abs(eye.g - skin.g) + std::abs(eye.b - skin.b), 60) << eyeX;
        }
        image->release();
    }
}
