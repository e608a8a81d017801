#pragma once
#include "engine/base/RefPtr.h"
#include "game/layers/HomeLayerBase.h"

namespace engine {
class Scene;
}

/// The title screen: Play, more games, the music switch and the theme music.
/// The back key asks whether to leave the game.
class HomeScene : public HomeLayerBase {
public:
    static constexpr const char* kExitText = " Are you sure you want to exit the game?";
    static constexpr const char* kMusic = "main.mp3";

    /// A scene holding one HomeScene at z-order 0 with tag 0.
    static engine::Scene* createScene();
    static HomeScene* create();
    bool init() override;

    void onEnter() override;
    void onBottonClicked(engine::Ref* sender) override;
    bool onKeyReleased() override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onExit() override;

    /// The exit dialog this scene opened (null when none is open).
    kids::KDDialog* getExitDialog() const { return m_exitDialog.get(); }

protected:
    friend struct engine::Creation;
    HomeScene() = default;

private:
    /// The exit question while it is open.
    engine::WeakRef<kids::KDDialog> m_exitDialog;
};
