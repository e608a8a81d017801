#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
} // namespace engine

/// The first screen: the loading picture for 2.5 s, then the home scene. Meanwhile the
/// album's listing is read, so that the album opens without reading its folder.
/// Not a LayerBase, so the back key does nothing here.
class LoadingScene : public engine::Layer {
public:
    static constexpr float kLoadingSeconds = 2.5f;
    /// Once the loading picture shows.
    static constexpr float kAlbumReadAheadSeconds = 0.5f;
    static constexpr const char* kPicture = "RXL_loading/RXL_loading.png";

    static engine::Scene* createScene();
    static LoadingScene* create();
    bool init() override;

    /// The timer callback: a new home scene.
    void endLoading(float dt);

    /// A sprite of the loading picture stretched over the whole window and centred
    /// (an empty sprite of the window's size when the picture is missing).
    static engine::Sprite* createFullScreenPicture();

protected:
    friend struct engine::Creation;
    LoadingScene() = default;
};
