// The game's controller: the chosen model, the travelling model character, the
// spa's foam list, the album's listing and every scene change of the game.
//
// Sections: state · scene flow
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"
#include "framework/scenes/KDGameControllerBase.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {
class Scene;
}

class AlbumListing;
class ModelRole;

class GameController : public kids::KDGameControllerBase {
public:
    /// Created on first call, never destroyed. Every call points m_fEnterHomeScene at this instance.
    static GameController* getInstance();
    ~GameController() override;

    /// Logs, then replaces the running scene with a new home scene.
    virtual void enterHomeScene();

    // --- state ---
    int getCurrentRoleID() const { return currentRoleID; }
    void setCurrentRoleID(int id) { currentRoleID = id; }
    /// Not owning: the layer that has the model as a child owns it; null once she is gone.
    ModelRole* getModelRole() const { return modelRole; }
    void setModel(ModelRole* role);

    int currentRoleID = -1;
    /// Watches the model: reads null once she is destroyed.
    engine::WeakRef<ModelRole> modelRole;
    /// Foam bubbles the shampoo put on the model (each held by one reference).
    engine::Vector<engine::Node*> foamBubbles;
    /// True until the player first presses Play on the home scene.
    bool firstTimeHome = true;
    /// The album's pictures, kept from one opening to the next for the whole run.
    const std::shared_ptr<AlbumListing>& getAlbumListing();

    // --- scene flow ---
    /// The scenes of the flow; every scene change of the game names one of them.
    enum class SceneId { Loading, Home, RoleSelect, Spa, MakeUp, DressUp };
    using SceneFactory = std::function<engine::Scene*()>;

    /// A new scene of that station, or null (with one log line) when it cannot be built.
    engine::Scene* createScene(SceneId id);
    /// enterScene(createScene(id)); when no scene could be built the running scene stays.
    /// Returns whether a scene change was started. The platform's screen gate may hold it
    /// until the screen's content has arrived (it is then built, and counts as started).
    bool enterSceneById(SceneId id);
    /// Puts `factory` in place of the station's own scene (tests watch the flow this way);
    /// an empty factory puts the station's own scene back.
    void setSceneFactory(SceneId id, SceneFactory factory);

    /// Pushes the share scene (made by dress-up from its captured picture) over the running
    /// one; false (logged) for a null scene.
    bool pushShareScene(engine::Scene* shareScene);
    /// Back from the share scene to the scene below it.
    void popShareScene();

    static const char* sceneName(SceneId id);

protected:
    GameController() = default;

private:
    bool enterNow(SceneId id);

    std::map<SceneId, SceneFactory> m_standIns;
    std::shared_ptr<AlbumListing> m_albumListing;
};
