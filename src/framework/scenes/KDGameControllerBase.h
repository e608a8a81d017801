#pragma once
#include <functional>

namespace engine {
class Scene;
}

namespace kids {

/// The framework's half of the game controller: the sound switch and scene changes.
class KDGameControllerBase {
public:
    /// Created on first call, never destroyed. Separate from the game's controller.
    static KDGameControllerBase* getInstance();
    virtual ~KDGameControllerBase() = default;

    /// Replaces the running scene at once (no transition), or runs the first scene.
    virtual void enterScene(engine::Scene* scene);

    /// The stored "music_state"; true when nothing is stored.
    bool getSoundState();
    /// Stores "music_state" (written at once) and sets the volumes: music 0.8 and
    /// effects 1.0 when on, both 0 when off. Nothing is stopped.
    void setSoundState(bool on);

    /// Lets framework code return to the home scene without knowing the game's scenes.
    static std::function<void()> m_fEnterHomeScene;

    static constexpr const char* kSoundStateKey = "music_state";
    static constexpr float kMusicVolumeOn = 0.8f;
    static constexpr float kEffectsVolumeOn = 1.0f;

protected:
    KDGameControllerBase() = default;
};

} // namespace kids
