/*
 * Drives the game controller singleton and reads the effect back from the sound engine, the
 * settings file and the director. The sound tests flip one switch and check volumes or the stored
 * value; the scene test hands over two scenes and advances frames by hand, because a scene change
 * shows on a frame and not inside the call.
 */
#include "framework/scenes/KDGameControllerBase.h"

#include "engine/core/Director.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using kids::KDGameControllerBase;

using KDGameControllerBaseTest = testsupport::EngineTest;

TEST_F(KDGameControllerBaseTest, SoundSwitchDefaultsOnAndTogglesBack) {
    KDGameControllerBase* controller = KDGameControllerBase::getInstance();
    EXPECT_TRUE(controller->getSoundState());
    // Sets the state it already has, so the volumes read next are the ones that go with sound on:
    // 0.8 for music, 1.0 for effects.
    controller->setSoundState(controller->getSoundState());
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 1.0f);

    sound().playBackgroundMusic("main.mp3");
    controller->setSoundState(!controller->getSoundState());
    EXPECT_FALSE(controller->getSoundState());
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 0.0f);
    EXPECT_TRUE(sound().isBackgroundMusicPlaying()); // muted, not stopped

    controller->setSoundState(!controller->getSoundState());
    EXPECT_TRUE(controller->getSoundState());
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.8f);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 1.0f);
}

TEST_F(KDGameControllerBaseTest, SoundSwitchIsWrittenAtOnce) {
    KDGameControllerBase::getInstance()->setSoundState(false);
    // A fresh read of the same file sees the value.
    engine::UserDefault::setFilePath(tempDir() + "settings.txt");
    // The fallback is true, the opposite of what was stored, so a false here has to come from the
    // file.
    EXPECT_FALSE(engine::UserDefault::getInstance()->getBoolForKey("music_state", true));
}

TEST_F(KDGameControllerBaseTest, EnterSceneRunsTheFirstSceneThenReplaces) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* first = engine::Scene::create();
    KDGameControllerBase::getInstance()->enterScene(first);
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(director->getSceneStackSize(), 1u);

    engine::Scene* second = engine::Scene::create();
    // A scene is already running, so this one takes its place: the stack still holds one entry
    // afterwards, where a push would make it two.
    KDGameControllerBase::getInstance()->enterScene(second);
    EXPECT_EQ(director->getRunningScene(), first); // swapped on the next frame
    runFrames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(director->getSceneStackSize(), 1u);
}
