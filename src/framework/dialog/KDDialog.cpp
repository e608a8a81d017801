/*
 * Builds and runs a modal question or notice: a dimmed screen, a panel that grows from nothing, a
 * message and one or two buttons. A factory picks the button count, an init method makes the
 * panel, and buildContents lays out the parts as shares of the panel's size, so that size must be
 * stored first. A button press, dismiss or a back key the dialog keeps leads to runClose, which
 * shrinks the panel, tells the delegate and removes the dialog. The picture names, the font name
 * and the latest panel pointers are shared by all dialogs.
 */
#include "framework/dialog/KDDialog.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"

#include <algorithm>
#include <cmath>

namespace kids {

// Read while a dialog is being built, so a change shows only in dialogs made afterwards.
std::string KDDialog::m_strResBg = "dialog_bg.png";
std::string KDDialog::m_strResBtn = "dialog_btn.png";
std::string KDDialog::m_strResPositiveIcon = "dialog_yes.png";
std::string KDDialog::m_strResNegativeIcon = "dialog_no.png";
std::string KDDialog::m_strFontName = "fonts/Marker Felt.ttf";
// Borrowed pointers: holding one doesn't keep the panel alive, and forgetSharedPanels clears them
// when their dialog goes.
engine::Node* KDDialog::m_pDialogBg9 = nullptr;
engine::Node* KDDialog::m_pDialogBg = nullptr;

namespace {

constexpr float kMessageFontSize = 35.0f;
constexpr float kButtonFontSize = 30.0f;
constexpr int kMenuZOrder = 10;
constexpr engine::Color4B kMessageColour(110, 40, 90, 255);
constexpr int kButtonLabelZOrder = 10;
/// A button with a picture: the picture's centre at this share of the width, its height
/// this share of the button's; the word takes the rest of the width from kIconWordLeft.
constexpr double kIconCentre = 0.21;
// On a 180 by 70 button the picture is 46.2 high and centred at 37.8, and the word's share runs
// from 68.4 to 169.2.
constexpr double kIconHeight = 0.66;
constexpr double kIconWordLeft = 0.38;
constexpr double kIconWordRight = 0.94;
/// Used when the button picture is missing, so the dialog can still be answered.
const engine::Size kFallbackButtonSize(180.0f, 70.0f);

/// Products of the layout factors are taken in double precision, then stored as floats.
float scaled(float value, double factor) { return static_cast<float>(double(value) * factor); }

// Called twice for one button, since the normal and the pressed state each need a sprite of their
// own; the pressed one is the same picture tinted grey. When the picture can't be loaded, a sprite
// without one takes the fallback size, which gives buildContents a size to lay the button out
// from.
engine::Sprite* buttonImage(const std::string& picture, bool pressed) {
    engine::Sprite* image = engine::Sprite::create(picture);
    if (!image) {
        image = engine::Sprite::create();
        image->setContentSize(kFallbackButtonSize);
    }
    if (pressed) image->setColor(engine::Color3B::gray());
    return image;
}

} // namespace

// --- factories ---

KDDialog* KDDialog::show9(engine::Node* parent, const std::string& message, const std::string& positiveText,
                          const std::string& negativeText, int zOrder) {
    // No negative text means a notice with one button, whose press is reported as positive.
    const KDDialogType type = negativeText.empty() ? KDDialogTypeOneButton : KDDialogTypeTwoButtons;
    KDDialog* dialog = createWithScale9Path(CFSize(600, 330), type);
    if (!dialog) return nullptr;
    engine::log("KDDialog::show9 \"%s\"", message.c_str());
    // Replaces the YES and NO that buildContents puts in as first texts.
    dialog->setMessage(message, positiveText, negativeText);
    // With a null parent the dialog comes back unattached and autoreleased, so the caller must add
    // or retain it.
    if (parent) parent->addChild(dialog, zOrder);
    dialog->setPosition(0, 0);
    // The pop-in acts on this dialog's own panel.
    dialog->m_panel->runAction(engine::ScaleTo::create(kPopSeconds, 1.0f));
    return dialog;
}

// Leaves the panel at scale zero. A caller that uses this instead of show9 has to set the texts,
// add the dialog and scale the panel up itself.
KDDialog* KDDialog::createWithScale9Path(const engine::Size& size, KDDialogType type) {
    return engine::create<KDDialog>(&KDDialog::initWithScale9, size, type);
}

KDDialog* KDDialog::createWithScale9Path(const engine::Size& size, KDDialogType type, const std::string& bgPicture,
                                         const std::string& buttonPicture) {
    // Built before the names change, so this dialog still wears the earlier pictures.
    KDDialog* dialog = createWithScale9Path(size, type);
    m_strResBg = bgPicture;
    m_strResBtn = buttonPicture;
    return dialog;
}

KDDialog* KDDialog::show(engine::Node* parent, const std::string& message, const std::string& positiveText,
                         const std::string& negativeText, int zOrder) {
    const KDDialogType type = negativeText.empty() ? KDDialogTypeOneButton : KDDialogTypeTwoButtons;
    KDDialog* dialog = create(type);
    if (!dialog) return nullptr;
    dialog->setMessage(message, positiveText, negativeText);
    if (parent) parent->addChild(dialog, zOrder);
    dialog->setPosition(0, 0);
    dialog->m_panel->runAction(engine::ScaleTo::create(kPopSeconds, 1.0f));
    return dialog;
}

KDDialog* KDDialog::create(KDDialogType type) { return engine::create<KDDialog>(&KDDialog::initPlain, type); }

KDDialog* KDDialog::create(KDDialogType type, const std::string& bgPicture, const std::string& buttonPicture) {
    KDDialog* dialog = create(type);
    m_strResBg = bgPicture;
    m_strResBtn = buttonPicture;
    return dialog;
}

KDDialog::~KDDialog() { forgetSharedPanels(); }

void KDDialog::forgetSharedPanels() {
    // A newer dialog may have stored its own panel here by now, so only a pointer to this dialog's
    // panel is cleared. m_panel is still null when the layer's init failed.
    if (m_panel && m_pDialogBg9 == m_panel) m_pDialogBg9 = nullptr;
    if (m_panel && m_pDialogBg == m_panel) m_pDialogBg = nullptr;
}

// --- building ---

bool KDDialog::initWithScale9(const engine::Size& size, KDDialogType type) {
    if (!engine::Layer::init()) return false;
    m_eType = type;
    m_size = size;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    // onTouchBegan claims each touch and the listener swallows it, so the layers beneath don't
    // react while the dialog is up.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Half-transparent black. Starting at -500, the 2000-unit square reaches 1500 on both axes, so
    // it also dims what lies outside the layer's own corner.
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 2000, 2000);
    backdrop->setPosition(-500, -500);
    addChild(backdrop);

    // The 150 by 150 picture is cut at 50 and 100 on each axis: the corners keep their size while
    // the middle stretches to fill the panel.
    engine::Node* panel =
        engine::Scale9Sprite::create(m_strResBg, engine::Rect(0, 0, 150, 150), engine::Rect(50, 50, 50, 50));
    if (!panel) {
        // No panel picture: an invisible panel still carries the message and the buttons.
        panel = engine::Node::create();
    }
    panel->ignoreAnchorPointForPosition(false);
    // Anchored at its middle, the panel grows and shrinks about its centre.
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setContentSize(size);
    // Nothing of the panel shows until the pop-in started by show9 brings the scale to 1.
    panel->setScale(0.0f);
    addChild(panel);
    panel->setPosition(CFVec2(DESIGN_SIZE.width * 0.5f, DESIGN_SIZE.height * 0.5f, false, true));
    m_panel = panel;
    m_pDialogBg9 = panel;

    buildContents(panel);
    return true;
}

bool KDDialog::initPlain(KDDialogType type) {
    if (!engine::Layer::init()) return false;
    m_eType = type;

    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), 2000, 2000);
    backdrop->setPosition(-500, -500);
    addChild(backdrop);

    // Here the picture decides the panel's size, not an argument.
    engine::Node* panel = engine::Sprite::create(m_strResBg);
    if (!panel) {
        panel = engine::Node::create();
        // A bare node has no size of its own, and buildContents places everything by shares of the
        // panel's size.
        panel->setContentSize(CFSize(600, 330));
    }
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    panel->setScale(0.0f);
    addChild(panel);
    panel->setPosition(CFVec2(DESIGN_SIZE.width * 0.5f, DESIGN_SIZE.height * 0.5f, false, true));
    // Must come before buildContents, which reads m_size and not the panel.
    m_size = panel->getContentSize();
    m_panel = panel;
    m_pDialogBg = panel;

    buildContents(panel);
    return true;
}

void KDDialog::buildContents(engine::Node* panel) {
    const engine::Size& size = m_size;
    // Starts empty; setMessage fills it. A 600 by 330 panel gives a first box of 480 by 264, whose
    // height is cut down below once the button's size is known.
    m_pMessageLabel =
        engine::Label::createWithTTF("", m_strFontName, kMessageFontSize,
                                     engine::Size(static_cast<float>(static_cast<int>(double(size.width) * 0.8)),
                                                  static_cast<float>(static_cast<int>(double(size.height) * 0.8))),
                                     engine::TextHAlignment::CENTER);
    if (m_pMessageLabel) {
        // Hung from its top edge, so the later change of height moves only the lower edge.
        m_pMessageLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // Dark text: the panel pictures are light.
        m_pMessageLabel->setTextColor(kMessageColour);
        m_pMessageLabel->setPosition(scaled(size.width, 0.5), scaled(size.height, 0.8));
        panel->addChild(m_pMessageLabel);
    }

    // iconPicture empty: the word alone, centred. Otherwise the picture stands left of the word.
    auto makeButton = [this](int tag, const std::string& text, const std::string& iconPicture, engine::Label*& labelOut,
                             engine::Sprite*& iconOut) {
        engine::MenuItemSprite* button =
            engine::MenuItemSprite::create(buttonImage(m_strResBtn, false), buttonImage(m_strResBtn, true), nullptr,
                                           [this](engine::Ref* sender) { _onBtnClicked(sender); });
        // The tag is how _onBtnClicked tells the two answers apart.
        button->setTag(tag);
        const engine::Size buttonSize = button->getContentSize();
        // A picture that can't be loaded leaves iconOut null, and the word then keeps the centred
        // layout.
        iconOut = iconPicture.empty() ? nullptr : engine::Sprite::create(iconPicture);
        // Shares of the button's width. Without a picture the word's box takes 0.8 of it, 144 of
        // 180. With one it takes 0.56, cut to 100 whole units and centred at 118.8.
        double wordLeft = 0.1, wordRight = 0.9;
        if (iconOut) {
            const float height = iconOut->getContentSize().height;
            // Scaling by height alone keeps the picture's proportions: one 92.4 high on a 70-high
            // button is scaled by 0.5. The test avoids a division by zero.
            if (height > 0) iconOut->setScale(scaled(buttonSize.height, kIconHeight) / height);
            iconOut->setPosition(scaled(buttonSize.width, kIconCentre), buttonSize.height * 0.5f);
            button->addChild(iconOut, kButtonLabelZOrder);
            wordLeft = kIconWordLeft;
            wordRight = kIconWordRight;
        }
        labelOut = engine::Label::createWithTTF(
            text, m_strFontName, kButtonFontSize,
            engine::Size(static_cast<float>(static_cast<int>(double(buttonSize.width) * (wordRight - wordLeft))),
                         static_cast<float>(static_cast<int>(double(buttonSize.height) * 0.8))),
            engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        if (labelOut) {
            labelOut->setMinFontSize(kButtonMinFontSize);
            labelOut->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            labelOut->setPosition(scaled(buttonSize.width, (wordLeft + wordRight) * 0.5), buttonSize.height * 0.5f);
            button->addChild(labelOut, kButtonLabelZOrder);
        }
        return button;
    };

    // A question's answers carry a tick and a cross; a lone button (a notice) its word only.
    const bool question = m_eType == KDDialogTypeTwoButtons;
    // The lone button of a notice carries the positive tag too.
    engine::MenuItemSprite* positive = makeButton(kPositiveTag, "YES", question ? m_strResPositiveIcon : std::string(),
                                                  m_pPositiveLabel, m_pPositiveIcon);
    if (question) {
        engine::MenuItemSprite* negative =
            makeButton(kNegativeTag, "NO", m_strResNegativeIcon, m_pNegativeLabel, m_pNegativeIcon);
        // On a 600 by 330 panel NO is centred at 450 and YES at 150, both 66 above the bottom.
        negative->setPosition(scaled(size.width, 0.75), scaled(size.height, 0.2));
        positive->setPosition(scaled(size.width, 0.25), scaled(size.height, 0.2));
        m_pMenu = engine::Menu::create(positive, negative);
    } else {
        positive->setPosition(scaled(size.width, 0.5), scaled(size.height, 0.2));
        m_pMenu = engine::Menu::create(positive);
    }
    // With the menu at the panel's origin, the button positions above count in panel units.
    m_pMenu->setPosition(0, 0);
    panel->addChild(m_pMenu, kMenuZOrder);

    // The message's box stops above the button row, so a long message never runs into it.
    if (m_pMessageLabel) {
        // With 70-high buttons on a 330-high panel the row's top is 66 + 35 = 101, and the box
        // gets 264 - 101 - 8 = 155. On a panel too low for both, the height stops at zero instead
        // of going negative.
        const float buttonTop = scaled(size.height, 0.2) + positive->getContentSize().height * 0.5f;
        const float boxHeight = std::floor(std::max(0.0f, scaled(size.height, 0.8) - buttonTop - kMessageGap));
        m_pMessageLabel->setDimensions(m_pMessageLabel->getDimensions().width, boxHeight);
        m_pMessageLabel->setMinFontSize(kMessageMinFontSize);
    }
}

// --- texts and fonts ---

void KDDialog::setMessage(const std::string& message, const std::string& positiveText,
                          const std::string& negativeText) {
    // A one-button dialog has no negative label, so its text is dropped.
    if (m_pNegativeLabel) m_pNegativeLabel->setString(negativeText);
    setMessage(message, positiveText);
}

void KDDialog::setMessage(const std::string& message, const std::string& positiveText) {
    if (m_pMessageLabel) m_pMessageLabel->setString(message);
    if (m_pPositiveLabel) m_pPositiveLabel->setString(positiveText);
}

void KDDialog::setFontTTF(const engine::TTFConfig& config) { setFontTTF(config, config, config); }

void KDDialog::setFontTTF(const engine::TTFConfig& message, const engine::TTFConfig& positive,
                          const engine::TTFConfig& negative) {
    if (m_pMessageLabel) m_pMessageLabel->setTTFConfig(message);
    if (m_pPositiveLabel) m_pPositiveLabel->setTTFConfig(positive);
    if (m_pNegativeLabel) m_pNegativeLabel->setTTFConfig(negative);
}

// --- closing ---

void KDDialog::_onBtnClicked(engine::Ref* sender) {
    // Only the two answer tags close the dialog; a sender that is no node or has another tag is
    // ignored.
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    const int tag = node->getTag();
    if (tag != kPositiveTag && tag != kNegativeTag) return;
    runClose(tag);
}

// Tag 0 matches neither answer, so the delegate hears only onDialogDismiss.
void KDDialog::dismiss() { runClose(0); }

void KDDialog::runClose(int answerTag) {
    if (!m_panel) return;
    // Set at once, while m_answered waits for the callback 0.4 seconds later. The back key looks
    // at this flag; a button press doesn't.
    m_closing = true;
    auto* answer = engine::CallFunc::create([this, answerTag]() {
        // A second press during the shrink starts another sequence. Whichever callback comes first
        // answers, and this test stops a later one.
        if (m_answered) return;
        m_answered = true;
        // The removal may drop the last reference while this callback runs.
        engine::holdUntilPoolDrains(this);
        // The delegate isn't owned: it must stay alive and set until onDialogDismiss returns. It
        // is told while the dialog is still in its parent.
        if (m_pDelegate) {
            if (answerTag == kPositiveTag) m_pDelegate->onPositiveClicked(this);
            if (answerTag == kNegativeTag) m_pDelegate->onNegativeClicked(this);
            m_pDelegate->onDialogDismiss();
        }
        // The hold above can delay the destructor, so the shared pointers are cleared now; the
        // destructor's own call then finds nothing to do.
        forgetSharedPanels();
        removeFromParentAndCleanup(true);
    });
    // The shrink takes 0.3 seconds and the pause 0.1, and only then does the answer run.
    m_panel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kPopSeconds, 0.0f), engine::DelayTime::create(kAnswerDelaySeconds), answer}));
}

// --- back key ---

void KDDialog::onEnter() {
    // Paired with onExit, so the dialog is asked for the back key only while on stage.
    KDKeyboardDispatcher::getInstance()->addDelegate(this);
    engine::Layer::onEnter();
}

void KDDialog::onExit() {
    KDKeyboardDispatcher::getInstance()->removeDelegate(this);
    engine::Layer::onExit();
}

bool KDDialog::onKeyReleased() {
    // Tested first, so the owner gets the key even while the dialog is closing.
    if (m_backKeyForOwner) return false;
    // Both types have a positive button, but only a question has a negative one, so a notice
    // answers with its single button.
    if (!m_closing) runClose(m_eType == KDDialogTypeTwoButtons ? kNegativeTag : kPositiveTag);
    return true;
}

// --- touches ---

bool KDDialog::onTouchBegan(engine::Touch*, engine::Event*) { return true; }
// These do nothing on purpose: a touch claimed by the backdrop has no effect, not even closing the
// dialog.
void KDDialog::onTouchMoved(engine::Touch*, engine::Event*) {}
void KDDialog::onTouchEnded(engine::Touch*, engine::Event*) {}
void KDDialog::onTouchCancelled(engine::Touch*, engine::Event*) {}

} // namespace kids
