// ShareScene: the last screen. The finished picture (background and dressed
// model, captured by the dress-up scene) with a free-hand pen over it, a palette
// of four pens and an eraser that folds into the pen toggle, and the buttons to
// save the decorated picture to the gallery, go back, go home or see more games.
// It is pushed over the dress-up scene and popped back to it.
//
//   --- creation ---  createScene(picture), create(picture), initWithPicture
//   --- buttons ---   _onButtonsClicked, _setButtonFold (the palette's animation)
//   --- saving ---    _captureScreen: picture and pen into a JPEG in the "Pinwheel" album
//   --- dialogs ---   home question and the save result
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/math/Color.h"
#include "framework/bridge/CFSystemFunction.h"
#include "game/layers/LayerBase.h"

#include <array>

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine
class WriteTouchNode;

/// Tags of the share screen's buttons.
enum TAG_SHARE_BUTTONS {
    TAG_SHARE_BACK = 112,
    TAG_SHARE_PEN = 113,
    TAG_SHARE_HOME = 114,
    TAG_SHARE_MORE = 115,
    TAG_SHARE_PHOTO = 116,
    TAG_SHARE_ERASER = 117,
    TAG_SHARE_PEN_BLACK = 118,
    TAG_SHARE_PEN_BLUE = 119,
    TAG_SHARE_PEN_GREEN = 120,
    TAG_SHARE_PEN_YELLOW = 121,
};

class ShareScene : public LayerBase {
public:
    static constexpr int kPictureZOrder = 10;
    static constexpr int kPenZOrder = 20;
    static constexpr int kMenuZOrder = 200;
    static constexpr float kFoldSeconds = 0.3f;
    static constexpr float kFoldPauseSeconds = 0.2f;
    static constexpr int kPaletteSize = 5;
    static constexpr const char* kAlbum = "Pinwheel";
    static constexpr const char* kSavedText = "Your image was saved to your Camera Roll! ";
    static constexpr const char* kSavedToPicturesText = "Your image was saved to Pinwheel in your Pictures folder! ";
    static constexpr const char* kSavedToAlbumText = "Your image was kept in the album! You can download it too. ";
    static constexpr const char* kNotSavedText =
        "Your image was unable to be saved. Please check your device storage and try again. ";
    /// Where the platform keeps the picture for this visit only (it is offered for download).
    static constexpr const char* kSavedForVisitText = "This browser keeps no pictures: download yours to keep it. ";
    static constexpr const char* kOk = "OK";

    // --- creation ---
    /// A new engine scene holding the share layer made from the picture; null when that fails.
    static engine::Scene* createScene(engine::RenderTexture* picture);
    /// Autoreleased; null without a picture or when the layer cannot be built.
    static ShareScene* create(engine::RenderTexture* picture);
    virtual bool initWithPicture(engine::RenderTexture* picture);
    void onEnter() override;

    // --- buttons ---
    void _onButtonsClicked(engine::Ref* sender);
    /// Folds the palette into the pen toggle when it is out, unfolds it when folded.
    /// Ignored while an animation or a save holds the main menu.
    void _setButtonFold();

    // --- saving ---
    /// The picture and the pen's drawing (also a stroke in progress) saved as a new
    /// photo; the result dialog follows.
    void _captureScreen();

    // --- dialogs ---
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    /// The share screen's open dialog (null when none is open).
    kids::KDDialog* getCurrentDialog() const { return m_currentDialog.get(); }

    // --- parts (for tests) ---
    bool isFolded() const { return folded; }
    int getLastAction() const { return lastAction; }
    WriteTouchNode* getPen() const { return pen; }
    engine::Menu* getMainMenu() const { return mainMenu; }
    engine::Menu* getPaletteMenu() const { return paletteMenu; }
    engine::MenuItemSprite* getPaletteButton(int index) const { return paletteButtons[index]; }
    engine::MenuItemSprite* getPenToggleButton() const { return penToggleButton; }
    engine::MenuItemSprite* getPhotoButton() const { return photoButton; }
    engine::Sprite* getOptionBackground() const { return optionBackground; }
    /// Where the pen toggle sits; the palette hangs below it.
    engine::Vec2 penTogglePosition() const;

protected:
    friend struct engine::Creation;
    ShareScene();
    ~ShareScene() override;

    /// The platform bridge; stateless, so one lives with the layer.
    kids::CFSystemFunction systemFunction;
    bool folded = false;
    int lastAction = 0;
    WriteTouchNode* pen = nullptr;
    /// Eraser, black, blue, green, yellow: the order of the fold animation.
    std::array<engine::MenuItemSprite*, kPaletteSize> paletteButtons{};
    engine::MenuItemSprite* penToggleButton = nullptr;
    engine::MenuItemSprite* photoButton = nullptr;
    engine::Menu* mainMenu = nullptr;
    engine::Menu* paletteMenu = nullptr;
    engine::Sprite* optionBackground = nullptr;

private:
    void choosePen(const engine::Color4B& colour);
    void setMainMenuEnabled(bool enabled);
    /// Going home from here must not leave the dress-up scene below on the stack.
    void dropScenesBelow();
    void onSaved(bool ok);

    /// The scene's open dialog (home question or save result).
    engine::WeakRef<kids::KDDialog> m_currentDialog;
};
