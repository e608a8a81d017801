// The base of every scene layer and popup of the game: a back-key delegate
// while on stage and a confirm-dialog delegate.
//
// The confirm-dialog protocol: a layer shows KDDialog::show9(layer, text, "YES",
// "NO", kDialogZOrder), keeps the dialog in its own current-dialog variable, sets
// its tag when it must recognise it and becomes its delegate. Its answers first
// call the LayerBase version, then play "button_common1.mp3" and act; its
// onDialogDismiss clears its variable. showQuestion and showNotice build that dialog
// with the current language's texts (the English ones for English).
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "framework/dialog/KDDialog.h"
#include "framework/scenes/KDKeyboardDispatcher.h"

#include <string>

namespace engine {
class MenuItemSprite;
}

class LayerBase : public engine::Layer, public kids::KDDialogDelegate, public kids::KDKeyboardDispatcherDelegate {
public:
    /// z-order of every confirm dialog on its layer.
    static constexpr int kDialogZOrder = 9909;
    /// Tag of the back key's "return to the main menu" dialog.
    static constexpr int kBackKeyDialogTag = 10000;
    /// Tag of a dialog whose closing the back key has started.
    static constexpr int kClosingDialogTag = -10;
    static constexpr const char* kYes = "YES";
    static constexpr const char* kNo = "NO";
    static constexpr const char* kReturnToMenuText =
        " Are you sure you want to return to the main menu? Your current progress will be lost. ";

    bool init() override;
    /// Registers for the back key before the children enter, so children are asked first.
    void onEnter() override;
    void onExit() override;

    void onNegativeClicked(kids::KDDialog* dialog) override;
    void onPositiveClicked(kids::KDDialog* dialog) override;
    void onDialogDismiss() override;
    bool onKeyReleased() override;

    /// The back-key dialog this layer opened (null when none is open).
    kids::KDDialog* getBackKeyDialog() const { return m_backKeyDialog.get(); }

protected:
    LayerBase() = default;
    ~LayerBase() override;

    /// show9 on this layer at kDialogZOrder with the question under `textKey` (game/app/TextKeys.h)
    /// and the two answers, each in the current language; `english` is the question in English.
    kids::KDDialog* showQuestion(const char* textKey, const char* english);
    /// The same with the one answer "OK".
    kids::KDDialog* showNotice(const char* textKey, const char* english, const char* okText);
    /// Flips the game's sound state (logging "music_state = on" or "off") and shows the new
    /// state's picture on the music switch, when there is one.
    static void switchSoundState(engine::MenuItemSprite* musicSwitch, const std::string& onPicture,
                                 const std::string& offPicture);

private:
    bool m_inDispatcher = false;

    /// The back-key question while it is open.
    engine::WeakRef<kids::KDDialog> m_backKeyDialog;
};
