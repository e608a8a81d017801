/*
 * Gives layers a back key that opens and closes a "return to the main menu" question, and helpers
 * that build translated dialogs. onEnter and onExit pair the dispatcher registration, which
 * m_inDispatcher tracks for the destructor. onKeyReleased and the dialog answers share one static
 * pointer, and the dialog's tag tells them whether it is open or already closing.
 */
#include "game/layers/LayerBase.h"

#include "engine/base/Log.h"
#include "framework/scenes/KDGameControllerBase.h"
#include "framework/tables/KDTextTable.h"
#include "game/app/TextKeys.h"

namespace {
// One pointer serves every layer, so at most one back-key dialog is tracked at a time.
kids::KDDialog* s_backKeyDialog = nullptr;
} // namespace

kids::KDDialog* LayerBase::getBackKeyDialog() { return s_backKeyDialog; }

LayerBase::~LayerBase() {
    // A layer destroyed without leaving the stage must not stay in the dispatcher.
    if (m_inDispatcher) kids::KDKeyboardDispatcher::getInstance()->removeDelegate(this);
}

bool LayerBase::init() { return engine::Layer::init(); }

kids::KDDialog* LayerBase::showQuestion(const char* textKey, const char* english) {
    using kids::KDTextTable;
    return kids::KDDialog::show9(this, KDTextTable::text(textKey, english), KDTextTable::text(salon::textkey::kYes, kYes),
                                 KDTextTable::text(salon::textkey::kNo, kNo), kDialogZOrder);
}

kids::KDDialog* LayerBase::showNotice(const char* textKey, const char* english, const char* okText) {
    using kids::KDTextTable;
    return kids::KDDialog::show9(this, KDTextTable::text(textKey, english),
                                 KDTextTable::text(salon::textkey::kOk, okText), "", kDialogZOrder);
}

void LayerBase::onEnter() {
    kids::KDKeyboardDispatcher::getInstance()->addDelegate(this);
    m_inDispatcher = true;
    engine::Layer::onEnter();
}

void LayerBase::onExit() {
    kids::KDKeyboardDispatcher::getInstance()->removeDelegate(this);
    m_inDispatcher = false;
    // A timer can replace the scene while the dialog is open (a model tapped just
    // before the back key); the dialog goes with this layer, so forget it.
    if (s_backKeyDialog && s_backKeyDialog->getParent() == this) s_backKeyDialog = nullptr;
    engine::Layer::onExit();
}

bool LayerBase::onKeyReleased() {
    engine::log("********* LayerBase::onKeyReleased() *********");
    if (s_backKeyDialog) {
        // Further presses while the dialog is closing do nothing, so dismiss is not called twice.
        if (s_backKeyDialog->getTag() != kClosingDialogTag) {
            engine::log("********* LayerBase::onKeyReleased()->dismiss *********");
            s_backKeyDialog->dismiss();
            // The new tag also stops onPositiveClicked from treating this dialog as a request to
            // go home.
            s_backKeyDialog->setTag(kClosingDialogTag);
        }
    } else {
        engine::log("********* LayerBase::onKeyReleased()::create *********");
        s_backKeyDialog = showQuestion(salon::textkey::kReturnToMenu, kReturnToMenuText);
        if (s_backKeyDialog) {
            s_backKeyDialog->setTag(kBackKeyDialogTag);
            s_backKeyDialog->setDelegate(this);
            // The next back press closes it through this method, without an answer.
            s_backKeyDialog->setBackKeyForOwner(true);
        }
    }
    return false;
}

void LayerBase::onPositiveClicked(kids::KDDialog* dialog) {
    // A null dialog counts as tag 0, which matches no back-key dialog.
    const int tag = dialog ? dialog->getTag() : 0;
    engine::log("___________LayerBase::onPositiveClicked %d", tag);
    if (tag == kBackKeyDialogTag && kids::KDGameControllerBase::m_fEnterHomeScene) {
        kids::KDGameControllerBase::m_fEnterHomeScene();
    }
}

void LayerBase::onNegativeClicked(kids::KDDialog*) {}

// Once the pointer is null, the next back press opens a new question instead of closing the old
// one.
void LayerBase::onDialogDismiss() { s_backKeyDialog = nullptr; }
