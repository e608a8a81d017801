/*
 * Gives a layer its back-key handling, its dialogs and its sound switch. Entering the stage
 * registers the layer with the key dispatcher and leaving unregisters it; in between, a back press
 * opens one question or starts closing the one already open. A positive answer calls the
 * controller's m_fEnterHomeScene, and onDialogDismiss drops the reference so that the next press
 * can ask again. The dialog's tag carries the state: 10000 while it waits for an answer, -10 once
 * a back press is closing it.
 */
#include "game/layers/LayerBase.h"

#include "engine/base/Log.h"
#include "framework/scenes/KDGameControllerBase.h"
#include "framework/tables/KDTextTable.h"
#include "framework/util/KDStageHelper.h"
#include "game/app/TextKeys.h"

LayerBase::~LayerBase() {
    // A layer destroyed without leaving the stage must not stay in the dispatcher.
    if (m_inDispatcher) kids::KDKeyboardDispatcher::getInstance()->removeDelegate(this);
}

bool LayerBase::init() { return engine::Layer::init(); }

kids::KDDialog* LayerBase::showQuestion(const char* textKey, const char* english) {
    using kids::KDTextTable;
    return kids::KDDialog::show9(this, KDTextTable::text(textKey, english),
                                 KDTextTable::text(salon::textkey::kYes, kYes),
                                 KDTextTable::text(salon::textkey::kNo, kNo), kDialogZOrder);
}

kids::KDDialog* LayerBase::showNotice(const char* textKey, const char* english, const char* okText) {
    using kids::KDTextTable;
    return kids::KDDialog::show9(this, KDTextTable::text(textKey, english),
                                 KDTextTable::text(salon::textkey::kOk, okText), "", kDialogZOrder);
}

void LayerBase::onEnter() {
    kids::KDKeyboardDispatcher::getInstance()->addDelegate(this);
    // Mirrors the registration for the destructor, which unregisters only while this is still
    // true.
    m_inDispatcher = true;
    engine::Layer::onEnter();
}

void LayerBase::onExit() {
    kids::KDKeyboardDispatcher::getInstance()->removeDelegate(this);
    m_inDispatcher = false;
    // A timer can replace the scene while the dialog is open (a model tapped just
    // before the back key); the dialog goes with this layer, so forget it.
    if (m_backKeyDialog && m_backKeyDialog->getParent() == this) m_backKeyDialog.reset();
    engine::Layer::onExit();
}

bool LayerBase::onKeyReleased() {
    engine::log("********* LayerBase::onKeyReleased() *********");
    if (m_backKeyDialog) {
        // While the dialog is closing, further presses neither dismiss it twice nor open a second
        // one.
        if (m_backKeyDialog->getTag() != kClosingDialogTag) {
            engine::log("********* LayerBase::onKeyReleased()->dismiss *********");
            m_backKeyDialog->dismiss();
            m_backKeyDialog->setTag(kClosingDialogTag);
        }
    } else {
        engine::log("********* LayerBase::onKeyReleased()::create *********");
        m_backKeyDialog = showQuestion(salon::textkey::kReturnToMenu, kReturnToMenuText);
        // When no dialog comes back the reference stays null, and the next press tries again.
        if (m_backKeyDialog) {
            m_backKeyDialog->setTag(kBackKeyDialogTag);
            m_backKeyDialog->setDelegate(this);
            // The next back press closes it through this method, without an answer.
            m_backKeyDialog->setBackKeyForOwner(true);
        }
    }
    return false;
}

void LayerBase::onPositiveClicked(kids::KDDialog* dialog) {
    const int tag = dialog ? dialog->getTag() : 0;
    engine::log("___________LayerBase::onPositiveClicked %d", tag);
    // A null dialog reads as tag 0 and a closing one as -10, so neither leads home, nor does a
    // dialog under some other tag.
    if (tag == kBackKeyDialogTag && kids::KDGameControllerBase::m_fEnterHomeScene) {
        kids::KDGameControllerBase::m_fEnterHomeScene();
    }
}

void LayerBase::onNegativeClicked(kids::KDDialog*) {}

void LayerBase::onDialogDismiss() { m_backKeyDialog.reset(); }

void LayerBase::switchSoundState(engine::MenuItemSprite* musicSwitch, const std::string& onPicture,
                                 const std::string& offPicture) {
    kids::KDGameControllerBase* controller = kids::KDGameControllerBase::getInstance();
    controller->setSoundState(!controller->getSoundState());
    engine::log("music_state = %s", controller->getSoundState() ? "on" : "off");
    // The state is read again after the flip, so turning the sound off picks offPicture; with a
    // null switch the sound still changes.
    const std::string& picture = controller->getSoundState() ? onPicture : offPicture;
    if (musicSwitch) kids::KDStageHelper::setMenuItemPicture(musicSwitch, picture);
}
