/*
 * Checks what the director does at frame boundaries: changing scenes, dropping unused pictures,
 * freezing time and draining the autorelease pool. Replacing or popping a scene is carried out by
 * the next frame, so tests look at the state both before and after running one. ProbeScene writes
 * its life to a shared list, which lets a test compare the whole history in order. The picture
 * test needs a GL context and real files, because it measures texture memory.
 */
#include "engine/core/Director.h"

#include "../render/RenderTestSupport.h"
#include "engine/base/Scheduler.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

// Outlives each test, so a scene destroyed after a test's body has ended can still write to it.
// SetUp therefore empties it before the next one.
std::vector<std::string>& events() {
    static std::vector<std::string> list;
    return list;
}

// A scene that reports its life: enter, exit, cleanup and destruction.
class ProbeScene : public Scene {
public:
    static ProbeScene* create(const std::string& name) {
        auto* s = new ProbeScene();
        // Named before init, so that an event recorded from then on carries the right prefix.
        s->m_probe = name;
        s->init();
        s->autorelease();
        return s;
    }
    ~ProbeScene() override { events().push_back(m_probe + ".destroyed"); }
    // The event is recorded once the base class has entered, whereas exit and cleanup are recorded
    // before the base class does its part.
    void onEnter() override {
        Scene::onEnter();
        events().push_back(m_probe + ".enter");
    }
    void onExit() override {
        events().push_back(m_probe + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        events().push_back(m_probe + ".cleanup");
        Scene::cleanup();
    }

private:
    std::string m_probe;
};

class DirectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        events().clear();
    }
    Director* director() { return Director::getInstance(); }
};

TEST_F(DirectorTest, ReplaceTakesEffectOnTheNextFrameWithTheOldSceneAliveMeanwhile) {
    ProbeScene* first = ProbeScene::create("first");
    Layer* model = Layer::create();
    first->addChild(model);
    runScene(first);
    ASSERT_EQ(director()->getRunningScene(), first);

    // The new scene initialises while the old one is still running, and takes a child of it.
    ProbeScene* second = ProbeScene::create("second");
    director()->replaceScene(second);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(first->isRunning());
    // Carries the layer from one parent to the other, since neither holds it in between. Removing
    // it without cleanup lets it move over with its actions and schedules intact.
    model->retain();
    model->removeFromParentAndCleanup(false);
    second->addChild(model);
    model->release();
    EXPECT_EQ(events(), std::vector<std::string>{"first.enter"});

    // Within this one frame the old scene exits, is cleaned up and is destroyed before the new one
    // enters. The layer survives because it already belongs to the new scene.
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), second);
    EXPECT_TRUE(model->isRunning());
    EXPECT_EQ(events(), (std::vector<std::string>{"first.enter", "first.exit", "first.cleanup", "first.destroyed",
                                                  "second.enter"}));
}

TEST_F(DirectorTest, ASceneChangeDropsThePicturesOnlyTheOldSceneUsed) {
    using testing_support::writeSolidPicture;
    testing_support::glContext();
    TextureCache& cache = TextureCache::getInstance();
    // What earlier tests of this process left unused would go too.
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    // Runs after the frame cache is swept, because a cached frame holds its texture and would make
    // it count as used.
    cache.removeUnusedTextures();
    // Full paths: this fixture sets its own search paths.
    const std::string folder = testing_support::pictureFolder();
    const std::string oldOnly = folder + writeSolidPicture("director_old.png", 32, 32, Color4B(255, 0, 0, 255));
    const std::string framed = folder + writeSolidPicture("director_frame.png", 16, 16, Color4B(0, 255, 0, 255));
    const std::string shared = folder + writeSolidPicture("director_shared.png", 8, 8, Color4B(0, 0, 255, 255));
    Scene* first = Scene::create();
    first->addChild(Sprite::create(oldOnly));
    first->addChild(Sprite::create(shared));
    // The frame is held by the cache as well as by the sprite showing it. Once the old scene takes
    // that sprite away, the cache alone must not keep the frame or its texture.
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(framed), "director_frame");
    first->addChild(Sprite::createWithSpriteFrameName("director_frame"));
    runScene(first);
    Texture2D* sharedTexture = cache.getTextureForKey(shared);
    ASSERT_NE(sharedTexture, nullptr);

    Scene* second = Scene::create();
    // Gives the new scene its own use of the shared texture before the old one goes, so the cache
    // must keep the very same object.
    second->addChild(Sprite::createWithTexture(sharedTexture));
    director()->replaceScene(second);
    // Read while all three pictures are loaded. At four bytes a pixel the change should free 4096
    // + 1024 = 5120 bytes, and the shared picture's 256 stay.
    const size_t bytesBefore = Texture2D::getResidentBytes();
    runFrames(1);
    EXPECT_EQ(cache.getTextureForKey(oldOnly), nullptr);
    EXPECT_EQ(cache.getTextureForKey(framed), nullptr) << "a frame nothing shows goes with its texture";
    EXPECT_EQ(SpriteFrameCache::getInstance().findSpriteFrame("director_frame"), nullptr);
    EXPECT_EQ(cache.getTextureForKey(shared), sharedTexture);
    EXPECT_EQ(bytesBefore - Texture2D::getResidentBytes(), size_t(32 * 32 * 4 + 16 * 16 * 4));
}

TEST_F(DirectorTest, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    ProbeScene* base = ProbeScene::create("base");
    runScene(base);
    ProbeScene* top = ProbeScene::create("top");
    director()->pushScene(top);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), top);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    // The scene below has left the stage but stays on the stack, so it exits without being cleaned
    // up or destroyed.
    EXPECT_FALSE(base->isRunning());

    director()->popScene();
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), base);
    EXPECT_TRUE(base->isRunning());
    // "base" enters twice with no cleanup between, and "top" is fully destroyed before "base"
    // comes back.
    EXPECT_EQ(events(), (std::vector<std::string>{"base.enter", "base.exit", "top.enter", "top.exit", "top.cleanup",
                                                  "top.destroyed", "base.enter"}));
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheDirector) {
    runScene(ProbeScene::create("only"));
    director()->popScene();
    EXPECT_FALSE(director()->hasEnded());
    // The pop above only asked for the change. This frame finds no scene left, destroys the last
    // one and ends the director.
    runFrames(1);
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(events().back(), "only.destroyed");
}

TEST_F(DirectorTest, PauseFreezesTimeAndStoppedAnimationRunsNoFrames) {
    runScene();
    int ticks = 0;
    // An interval of 0 means a call on each frame; the fixture's address serves as the target.
    director()->getScheduler()->schedule([&](float) { ++ticks; }, this, 0.0f, false, "tick");
    runFrames(2);
    EXPECT_EQ(ticks, 2);

    director()->pause();
    runFrames(3);
    EXPECT_EQ(ticks, 2);
    director()->resume();
    runFrames(1);
    EXPECT_EQ(ticks, 3);

    const uint64_t frames = director()->getTotalFrames();
    director()->stopAnimation();
    // Goes further than a pause: the frame counter itself must stand still, not just the scheduled
    // calls.
    runFrames(5);
    EXPECT_EQ(director()->getTotalFrames(), frames);
    director()->startAnimation();
    runFrames(1);
    EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    // Otherwise the whole time spent stopped would reach actions and timers as one large step.
    EXPECT_EQ(director()->getDeltaTime(), 0.0f) << "the first frame after a stop counts no time";
}

TEST_F(DirectorTest, AutoreleasedObjectsLiveUntilTheEndOfTheFrame) {
    runScene();
    Node* orphan = Node::create();
    orphan->retain();
    // One reference is the pool's and one is the test's. The frame's end drains the pool, which
    // leaves the test's, and the release below frees the node.
    EXPECT_EQ(orphan->getReferenceCount(), 2u);
    runFrames(1);
    EXPECT_EQ(orphan->getReferenceCount(), 1u);
    orphan->release();
}

} // namespace
