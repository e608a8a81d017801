#pragma once
#include "engine/base/RefPtr.h"
#include "framework/bridge/CFSystemFunction.h"
#include "game/layers/LayerBase.h"

namespace engine {
class MenuItemSprite;
class Ref;
class Scene;
} // namespace engine
namespace kids {
class KDRectMenu;
}

/// Tags of the four models; the model id is tag - kModelTagBase.
enum TAG_ROLE_SELECT {
    TAG_ROLE_MODEL_1 = 4352, ///< id 0
    TAG_ROLE_MODEL_3 = 4353, ///< id 1
    TAG_ROLE_MODEL_4 = 4354, ///< id 2
    TAG_ROLE_MODEL_2 = 4355, ///< id 3
};

/// The model choice: four overlapping girls told apart by their opaque pixels.
class RoleSelectScene : public LayerBase {
public:
    static constexpr int kModelTagBase = 4352;
    static constexpr int kModelMenuZOrder = 100;
    static constexpr int kButtonMenuZOrder = 200;
    static constexpr float kSelectDelaySeconds = 0.1f;

    static engine::Scene* createScene();
    static RoleSelectScene* create();
    bool init() override;

    /// Set by the home scene's Play before the scene is shown.
    void setPlay(bool play) { m_bPlay = play; }
    bool isPlay() const { return m_bPlay; }
    bool isSelecting() const { return m_bSelecting; }

    void onEnter() override;
    void _onRoleSelected(engine::Ref* sender);
    void _onButtonsClicked(engine::Ref* sender);

    kids::KDRectMenu* getModelMenu() const { return m_pModelMenu; }
    kids::KDRectMenu* getButtonMenu() const { return m_pButtonMenu; }

protected:
    friend struct engine::Creation;
    RoleSelectScene();
    ~RoleSelectScene() override;

    bool m_bSelecting = false;
    /// The platform bridge; stateless, so one lives with the layer.
    kids::CFSystemFunction m_systemFunction;
    engine::MenuItemSprite* m_pModel2 = nullptr;
    engine::MenuItemSprite* m_pModel3 = nullptr;
    engine::MenuItemSprite* m_pModel4 = nullptr;
    bool m_bPlay = false;
    kids::KDRectMenu* m_pModelMenu = nullptr;
    kids::KDRectMenu* m_pButtonMenu = nullptr;
};
