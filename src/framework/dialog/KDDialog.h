// The modal confirm dialog: a dimmed backdrop that takes every touch, a
// stretchable panel that pops in, a message and one or two picture buttons.
//
// Sections: delegate · factories · texts and fonts · closing · back key · layout
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Layer.h"
#include "framework/scenes/KDKeyboardDispatcher.h"

#include <string>

namespace engine {
class Label;
class Menu;
class Ref;
class Sprite;
class Touch;
class Event;
struct TTFConfig;
} // namespace engine

namespace kids {

class KDDialog;

enum KDDialogType {
    KDDialogTypeOneButton = 1,
    KDDialogTypeTwoButtons = 2,
};

// --- delegate ---

/// Told which button was pressed, then (always last) that the dialog is going away.
class KDDialogDelegate {
public:
    virtual ~KDDialogDelegate() = default;
    virtual void onNegativeClicked(KDDialog* dialog) { (void)dialog; }
    virtual void onPositiveClicked(KDDialog* dialog) { (void)dialog; }
    virtual void onDialogDismiss() {}
};

class KDDialog : public engine::Layer, public KDKeyboardDispatcherDelegate {
public:
    static constexpr int kPositiveTag = 11;
    static constexpr int kNegativeTag = 12;
    /// Seconds of the pop-in and of the shrink before the answer.
    static constexpr float kPopSeconds = 0.3f;
    /// Pause between the shrink and the answer.
    static constexpr float kAnswerDelaySeconds = 0.1f;
    /// Texts are fitted to their boxes: a message box runs from 0.8 of the panel's height
    /// down to this gap above the button row; the message font shrinks to fit, down to
    /// kMessageMinFontSize, then wraps as it can. Button texts shrink down to kButtonMinFontSize.
    static constexpr float kMessageGap = 8.0f;
    static constexpr float kMessageMinFontSize = 20.0f;
    static constexpr float kButtonMinFontSize = 16.0f;

    // --- class-wide values ---
    static std::string m_strResBg;
    static std::string m_strResBtn;
    /// Pictures beside the words of a question's two answers (a tick and a cross), so a
    /// child who can't read can answer; a missing picture leaves the word alone.
    static std::string m_strResPositiveIcon;
    static std::string m_strResNegativeIcon;
    static std::string m_strFontName;
    /// The stretchable panel of the most recently built dialog (null once it is gone).
    /// Each dialog animates its own panel; this is kept for code that reads it.
    static engine::Node* m_pDialogBg9;
    /// The fixed-size panel of the most recently built plain dialog.
    static engine::Node* m_pDialogBg;

    // --- factories ---
    /// The form every caller uses. Adds the dialog to parent at zOrder and starts the pop-in.
    static KDDialog* show9(engine::Node* parent, const std::string& message, const std::string& positiveText,
                           const std::string& negativeText, int zOrder);
    /// Autoreleased; null when building fails.
    static KDDialog* createWithScale9Path(const engine::Size& size, KDDialogType type);
    /// As above; the two pictures become the class-wide pictures for dialogs built later.
    static KDDialog* createWithScale9Path(const engine::Size& size, KDDialogType type, const std::string& bgPicture,
                                          const std::string& buttonPicture);
    /// The plain variant: the panel is a sprite of m_strResBg at its own size.
    static KDDialog* show(engine::Node* parent, const std::string& message, const std::string& positiveText,
                          const std::string& negativeText, int zOrder);
    static KDDialog* create(KDDialogType type);
    static KDDialog* create(KDDialogType type, const std::string& bgPicture, const std::string& buttonPicture);

    // --- texts and fonts ---
    void setMessage(const std::string& message, const std::string& positiveText, const std::string& negativeText);
    void setMessage(const std::string& message, const std::string& positiveText);
    void setFontTTF(const engine::TTFConfig& config);
    void setFontTTF(const engine::TTFConfig& message, const engine::TTFConfig& positive,
                    const engine::TTFConfig& negative);
    void setDelegate(KDDialogDelegate* delegate) { m_pDelegate = delegate; }
    KDDialogDelegate* getDelegate() const { return m_pDelegate; }

    // --- closing ---
    /// Closes without an answer: only onDialogDismiss, then removal.
    void dismiss();
    /// True from the first press (or dismiss) until the dialog is gone.
    bool isClosing() const { return m_closing; }

    // --- back key ---
    /// While on stage the dialog is asked for the back key before the layers under it (it came
    /// on stage last). It takes the key and answers the way its closing button does: NO for a
    /// question, OK for a message; while closing it takes the key and does nothing, so one press
    /// has one effect and never opens a second dialog.
    bool onKeyReleased() override;
    /// For a dialog whose owner has a back-key rule of its own for it (the "return to the main
    /// menu?" and exit questions): the dialog lets the key through to the owner.
    void setBackKeyForOwner(bool forOwner) { m_backKeyForOwner = forOwner; }

    // --- parts (for layout checks and callers that restyle) ---
    KDDialogType getType() const { return m_eType; }
    const engine::Size& getPanelSize() const { return m_size; }
    /// This dialog's own panel (stretchable or plain).
    engine::Node* getPanel() const { return m_panel; }
    engine::Menu* getMenu() const { return m_pMenu; }
    engine::Label* getMessageLabel() const { return m_pMessageLabel; }
    engine::Label* getPositiveLabel() const { return m_pPositiveLabel; }
    engine::Label* getNegativeLabel() const { return m_pNegativeLabel; }
    /// The answer's picture, or null (one-button dialogs and missing pictures have none).
    engine::Sprite* getPositiveIcon() const { return m_pPositiveIcon; }
    engine::Sprite* getNegativeIcon() const { return m_pNegativeIcon; }

    // --- touches ---
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);

protected:
    friend struct engine::Creation;
    KDDialog() = default;
    ~KDDialog() override;

    bool initWithScale9(const engine::Size& size, KDDialogType type);
    bool initPlain(KDDialogType type);
    /// Message label and buttons, laid out on the panel.
    void buildContents(engine::Node* panel);
    void _onBtnClicked(engine::Ref* sender);
    /// Shrinks this dialog's own panel, waits, then answers (tag 11/12; any other: none) and removes itself.
    void runClose(int answerTag);
    void forgetSharedPanels();

    engine::Size m_size;
    KDDialogType m_eType = KDDialogTypeTwoButtons;
    KDDialogDelegate* m_pDelegate = nullptr;
    engine::Menu* m_pMenu = nullptr;
    engine::Label* m_pMessageLabel = nullptr;
    engine::Label* m_pPositiveLabel = nullptr;
    engine::Label* m_pNegativeLabel = nullptr;
    engine::Sprite* m_pPositiveIcon = nullptr;
    engine::Sprite* m_pNegativeIcon = nullptr;
    engine::Node* m_panel = nullptr;
    bool m_answered = false;
    bool m_closing = false;
    bool m_backKeyForOwner = false;

    void onEnter() override;
    void onExit() override;
};

} // namespace kids
