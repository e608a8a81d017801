#pragma once
#include "engine/base/RefPtr.h"
#include "framework/bridge/CFSystemFunction.h"
#include "game/layers/LayerBase.h"

#include <string>
#include <vector>

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Scene;
class Sprite;
} // namespace engine

/// Tags of the title-screen buttons.
enum TAG_HOME_LAYER {
    TAG_HOME_BUTTON_1 = 257,
    TAG_HOME_BUTTON_2 = 258, ///< more games
    TAG_HOME_BUTTON_3 = 259, ///< privacy
    TAG_HOME_BUTTON_4 = 260,
    TAG_HOME_BUTTON_5 = 261,
    TAG_HOME_BUTTON_MUSIC = 262,
};

/// A title screen's base: background, up to five picture buttons, a music switch.
class HomeLayerBase : public LayerBase {
public:
    static constexpr int kMenuZOrder = 200;
    static constexpr int kButtonSlots = 5;

    static HomeLayerBase* create();
    /// A scene holding one new HomeLayerBase at z-order 0 with tag 0.
    virtual engine::Scene* scene();

    bool init() override;
    virtual bool initWithBackground(const std::string& picture);
    virtual bool initWithStudio(const std::string& name);
    /// Builds a button only for tags 257 to 261.
    virtual void initButton(const std::string& picture, const engine::Vec2& position, int tag);
    virtual void initSoundMuteButton(const std::string& onPicture, const std::string& offPicture,
                                     const engine::Vec2& position);
    /// Slot i gets tag 257 + i; empty names are skipped.
    virtual void initButtons(const std::vector<std::string>& pictures, const std::vector<engine::Vec2>& positions);
    virtual void onBottonClicked(engine::Ref* sender);
    virtual void _switchSoundState();

    engine::Menu* getMenu() const { return m_pMenu; }
    engine::MenuItemSprite* getMusicButton() const { return m_pMusicItem; }
    engine::Sprite* getBackground() const { return m_pBackground; }

protected:
    friend struct engine::Creation;
    HomeLayerBase();
    ~HomeLayerBase() override;

    void createMenu();
    /// A picture button with a grey pressed picture and onBottonClicked as handler; drawn plain
    /// when the picture is missing or damaged, so the screen keeps its way in.
    engine::MenuItemSprite* makeButton(const std::string& picture, const engine::Vec2& position, int tag);

    engine::Menu* m_pMenu = nullptr;
    engine::MenuItemSprite* m_pMusicItem = nullptr;
    /// The platform bridge; stateless, so one lives with the layer.
    kids::CFSystemFunction m_systemFunction;
    std::string m_musicOnPicture;
    std::string m_musicOffPicture;
    engine::Sprite* m_pBackground = nullptr;
};
