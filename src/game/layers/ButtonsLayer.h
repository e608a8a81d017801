#pragma once
#include "engine/base/RefPtr.h"
#include "framework/bridge/CFSystemFunction.h"
#include "game/layers/LayerBase.h"

#include <functional>

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
} // namespace engine

/// Tags of the common navigation buttons.
enum TAG_BUTTONS_LAYER {
    TAG_BUTTONS_LIST = 0x10100,     ///< 65792
    TAG_BUTTONS_MORE = 0x10102,     ///< 65794
    TAG_BUTTONS_PREVIOUS = 0x10103, ///< 65795
    TAG_BUTTONS_NEXT = 0x10104,     ///< 65796
    TAG_BUTTONS_HOME = 0x10105,     ///< 65797
    TAG_BUTTONS_RESET = 0x10106,    ///< 65798
    TAG_BUTTONS_MUSIC = 0x10107,    ///< 65799
};

/// The strip of navigation buttons over the spa, make-up and dress-up scenes.
/// Handles what is common (sounds, folding, music, more games, the home
/// confirmation) and hands every click to the scene through buttonCallback.
/// Scenes add it at z-order kZOrder, position (0, 0).
class ButtonsLayer : public LayerBase {
public:
    static constexpr int kZOrder = 200;
    /// Seconds the top menu stays disabled after a click.
    static constexpr float kTopMenuLockSeconds = 0.3f;
    static constexpr float kFoldSeconds = 0.1f;
    static constexpr const char* kHomeDialogText =
        "Are you sure you want to return to the main menu? Your current progress will be lost.";

    static ButtonsLayer* create();
    bool init() override;

    /// Set by the owning scene right after adding the layer; gets every click's sender.
    std::function<void(engine::Ref* sender)> buttonCallback;

    void _setButtonFold(bool fold);
    void _switchSoundState();
    void _onButtonsClicked(engine::Ref* sender);

    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    bool onKeyReleased() override;
    void onExit() override;

    bool isFolded() const { return m_bFolded; }
    engine::Menu* getTopMenu() const { return m_pTopMenu; }
    engine::Menu* getFoldMenu() const { return m_pFoldMenu; }
    engine::Node* getFoldPanel() const { return m_pFoldPanel; }
    /// The button of that tag, or null (a missing picture leaves no button).
    engine::MenuItemSprite* getButton(int tag) const;
    /// The home dialog shared by every ButtonsLayer (null when none is open).
    kids::KDDialog* getHomeDialog() const { return m_homeDialog.get(); }

protected:
    friend struct engine::Creation;
    ButtonsLayer();
    ~ButtonsLayer() override;

    engine::MenuItemSprite* makeButton(const char* picture, int tag, const engine::Vec2& position);

    engine::MenuItemSprite* m_pListItem = nullptr;
    engine::MenuItemSprite* m_pMoreItem = nullptr;
    engine::MenuItemSprite* m_pPreviousItem = nullptr;
    engine::MenuItemSprite* m_pNextItem = nullptr;
    engine::MenuItemSprite* m_pHomeItem = nullptr;
    engine::MenuItemSprite* m_pResetItem = nullptr;
    engine::MenuItemSprite* m_pMusicItem = nullptr;
    engine::Menu* m_pTopMenu = nullptr;
    engine::Node* m_pFoldPanel = nullptr;
    engine::Menu* m_pFoldMenu = nullptr;
    bool m_bFolded = true;
    /// The platform bridge; stateless, so one lives with the layer.
    kids::CFSystemFunction m_systemFunction;

private:
    /// The "main menu?" question of the Home button while it is open.
    engine::WeakRef<kids::KDDialog> m_homeDialog;
};
