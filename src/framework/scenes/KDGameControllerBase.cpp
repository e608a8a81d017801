/*
 * Keeps a persistent sound switch and changes scenes through the director. The stored flag is the
 * only record of the switch: setSoundState saves it before adjusting the sound engine, while
 * getSoundState only reads it back and touches no volume.
 */
#include "framework/scenes/KDGameControllerBase.h"

#include "engine/core/Director.h"
#include "engine/core/SoundEngine.h"
#include "engine/core/UserDefault.h"

namespace kids {

// Starts empty, and calling an empty std::function throws, so it must be assigned or tested before
// use.
std::function<void()> KDGameControllerBase::m_fEnterHomeScene;

KDGameControllerBase* KDGameControllerBase::getInstance() {
    static KDGameControllerBase* instance = new KDGameControllerBase();
    return instance;
}

void KDGameControllerBase::enterScene(engine::Scene* scene) {
    engine::Director* director = engine::Director::getInstance();
    // replaceScene needs a scene to replace, so the very first scene goes through runWithScene.
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
}

bool KDGameControllerBase::getSoundState() {
    return engine::UserDefault::getInstance()->getBoolForKey(kSoundStateKey, true);
}

void KDGameControllerBase::setSoundState(bool on) {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setBoolForKey(kSoundStateKey, on);
    settings->flush();
    engine::SoundEngine* sound = engine::SoundEngine::getInstance();
    sound->setBackgroundMusicVolume(on ? kMusicVolumeOn : 0.0f);
    sound->setEffectsVolume(on ? kEffectsVolumeOn : 0.0f);
}

} // namespace kids
