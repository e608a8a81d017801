/*
 * Builds two menus, a top bar and a column inside a panel that folds by scaling its height, and
 * sends the clicks of both through one handler. That handler does the shared work chosen by the
 * button's tag, passes the click on to the scene through buttonCallback, and then locks the top
 * menu for a moment. The Home button only opens a question; the scene change waits for the
 * dialog's positive answer. The open question is held by a weak reference, which the back key
 * reads and which the dialog's dismissal and the layer's exit clear.
 */
#include "game/layers/ButtonsLayer.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/events/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "framework/scenes/KDGameControllerBase.h"
#include "framework/util/KDStageHelper.h"
#include "game/album/AlbumLayer.h"
#include "game/app/GameController.h"
#include "game/app/ScreenPlaces.h"
#include "game/app/TextKeys.h"

using kids::CFVec2;
using kids::SCREEN_SIZE;

namespace {

constexpr const char* kListPicture = "public_btn_list.png";
constexpr const char* kMorePicture = "public_btn_more.png";
constexpr const char* kPreviousPicture = "public_btn_back.png";
constexpr const char* kNextPicture = "public_btn_next.png";
constexpr const char* kHomePicture = "public_btn_home.png";
constexpr const char* kResetPicture = "public_btn_refresh.png";
constexpr const char* kMusicOnPicture = "public_btn_music_on.png";
constexpr const char* kMusicOffPicture = "public_btn_music_off.png";
constexpr const char* kPanelPicture = "bg_dropdown.png";
constexpr int kFoldMenuZOrder = 100;

void play(const char* sound) { kids::KDAudioPlayer::getInstance()->playEffect(sound); }

// A button whose picture could not be loaded arrives here as null and is left out, so the rest of
// its menu still works.
void addIfBuilt(engine::Menu* menu, engine::MenuItemSprite* item) {
    if (item) menu->addChild(item);
}

} // namespace

ButtonsLayer::ButtonsLayer() = default;

ButtonsLayer::~ButtonsLayer() = default;

ButtonsLayer* ButtonsLayer::create() { return engine::create<ButtonsLayer>(); }

// The tag is what _onButtonsClicked and getButton later tell the buttons apart by. The item has no
// parent yet: init puts it into one of the two menus.
engine::MenuItemSprite* ButtonsLayer::makeButton(const char* picture, int tag, const engine::Vec2& position) {
    engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback([this](engine::Ref* sender) { _onButtonsClicked(sender); });
    item->setPosition(position);
    return item;
}

bool ButtonsLayer::init() {
    if (!LayerBase::init()) return false;

    m_pFoldPanel = engine::Scale9Sprite::create(kPanelPicture);
    if (!m_pFoldPanel) {
        // Without the picture the column still works, just without its background.
        m_pFoldPanel = engine::Node::create();
        // The top anchor set below works on this size. Without it the buttons, centred at y 70,
        // 170 and 270 in the panel, would stand above the point the panel hangs from.
        m_pFoldPanel->setContentSize(kids::CFSize(123, 330));
    }
    m_pFoldPanel->ignoreAnchorPointForPosition(false);
    // Anchored at its top edge, the panel folds upwards when its height is scaled to 0, instead of
    // shrinking towards its middle.
    m_pFoldPanel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    // The x is the same 61.5 as kBarInset, so the column hangs centred under the list button, with
    // its top edge 28.5 units below that button's centre.
    m_pFoldPanel->setPosition(CFVec2(61.5f, SCREEN_SIZE.height - 90.0f, false, false));
    addChild(m_pFoldPanel);

    using salon::screen_places::kBarInset;
    const float barY = SCREEN_SIZE.height - kBarInset;
    m_pListItem = makeButton(kListPicture, TAG_BUTTONS_LIST, CFVec2(kBarInset, barY, false, false));
    m_pHomeItem = makeButton(kHomePicture, TAG_BUTTONS_HOME, CFVec2(44.0f, 70.0f, false, false));
    m_pMoreItem =
        makeButton(kMorePicture, TAG_BUTTONS_MORE, CFVec2(salon::screen_places::kBarMoreX, barY, false, false));
    const engine::Vec2 nextPosition = CFVec2(SCREEN_SIZE.width - kBarInset, barY, false, false);
    m_pNextItem = makeButton(kNextPicture, TAG_BUTTONS_NEXT, nextPosition);
    m_pPreviousItem = makeButton(kPreviousPicture, TAG_BUTTONS_PREVIOUS,
                                 CFVec2(nextPosition.x - salon::screen_places::kBarStep, barY, false, false));
    m_pResetItem = makeButton(kResetPicture, TAG_BUTTONS_RESET, CFVec2(44.0f, 170.0f, false, false));

    m_pTopMenu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {m_pListItem, m_pMoreItem, m_pNextItem, m_pPreviousItem}) {
        addIfBuilt(m_pTopMenu, item);
    }
    addChild(m_pTopMenu);
    m_pTopMenu->setPosition(0, 0);

    // The first picture follows the sound state at this moment; later changes go through
    // _switchSoundState, which names the same two pictures.
    const bool on = kids::KDGameControllerBase::getInstance()->getSoundState();
    m_pMusicItem =
        makeButton(on ? kMusicOnPicture : kMusicOffPicture, TAG_BUTTONS_MUSIC, CFVec2(44.0f, 270.0f, false, false));

    // Positions of reset, home and music are in the panel's own coordinates.
    m_pFoldMenu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {m_pResetItem, m_pHomeItem, m_pMusicItem}) addIfBuilt(m_pFoldMenu, item);
    // As a child of the panel the menu is scaled with it, so one scale action folds the background
    // and the buttons together.
    m_pFoldPanel->addChild(m_pFoldMenu, kFoldMenuZOrder);
    m_pFoldMenu->setPosition(0, 0);

    // Folded from the first frame: a fold animated from open would show the column for
    // its 0.1 s. The fold sound still plays as the scene opens.
    m_bFolded = true;
    m_pFoldPanel->setScale(1.0f, 0.0f);
    play("button_setting_out.mp3");
    return true;
}

engine::MenuItemSprite* ButtonsLayer::getButton(int tag) const {
    for (engine::MenuItemSprite* item :
         {m_pListItem, m_pMoreItem, m_pPreviousItem, m_pNextItem, m_pHomeItem, m_pResetItem, m_pMusicItem}) {
        if (item && item->getTag() == tag) return item;
    }
    return nullptr;
}

// m_bFolded changes at once while the panel takes kFoldSeconds to follow, so isFolded tells where
// the column is heading, not what is drawn at that moment.
void ButtonsLayer::_setButtonFold(bool fold) {
    m_bFolded = fold;
    if (fold) {
        m_pFoldPanel->runAction(engine::ScaleTo::create(kFoldSeconds, 1.0f, 0.0f));
        play("button_setting_out.mp3");
    } else {
        m_pFoldPanel->runAction(engine::ScaleTo::create(kFoldSeconds, 1.0f, 1.0f));
        play("button_setting_in.mp3");
    }
}

void ButtonsLayer::_switchSoundState() { switchSoundState(m_pMusicItem, kMusicOnPicture, kMusicOffPicture); }

void ButtonsLayer::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case TAG_BUTTONS_LIST: _setButtonFold(!m_bFolded); break;
    case TAG_BUTTONS_MORE:
        play("button_common1.mp3");
        AlbumLayer::showMoreGames(m_systemFunction);
        break;
    // Previous and next only sound here; where they lead is up to the scene's callback.
    case TAG_BUTTONS_PREVIOUS: play("button_previous.mp3"); break;
    case TAG_BUTTONS_NEXT: play("button_next.mp3"); break;
    case TAG_BUTTONS_HOME:
        // Nothing is left yet: with this layer as the dialog's delegate, a yes arrives in
        // onPositiveClicked.
        m_homeDialog = showQuestion(salon::textkey::kReturnToMenu, kHomeDialogText);
        if (m_homeDialog) {
            m_homeDialog->setDelegate(this);
            // Closed by this layer's own back-key rule, without an answer.
            m_homeDialog->setBackKeyForOwner(true);
        }
        break;
    case TAG_BUTTONS_MUSIC: _switchSoundState(); break;
    // Reset ends up here, as it has no shared work, and still reaches the scene through the
    // callback below.
    default: break;
    }

    // Runs after the shared work, so a scene that asks isFolded during a list click already gets
    // the new state. The callback may be unset.
    if (buttonCallback) buttonCallback(sender);

    // Only the top menu is locked; the fold-out column answers at once.
    engine::Menu* menu = m_pTopMenu;
    menu->setEnabled(false);
    // The sequence runs on the very menu it enables again, and the callback captures that menu,
    // not the layer.
    menu->runAction(engine::Sequence::create({engine::DelayTime::create(kTopMenuLockSeconds),
                                              engine::CallFunc::create([menu] { menu->setEnabled(true); })}));
}

void ButtonsLayer::onPositiveClicked(kids::KDDialog* dialog) {
    LayerBase::onPositiveClicked(dialog);
    play("button_common1.mp3");
    GameController::getInstance()->enterSceneById(GameController::SceneId::Home);
}

void ButtonsLayer::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    play("button_common1.mp3");
}

// Once the reference is cleared, onKeyReleased returns false again.
void ButtonsLayer::onDialogDismiss() { m_homeDialog.reset(); }

// Returns true while the home question is open and false otherwise, even if the press has just
// folded the column.
bool ButtonsLayer::onKeyReleased() {
    // The open column folds as the back key's question comes, so it never stays open behind it.
    if (!m_bFolded) _setButtonFold(true);
    if (!m_homeDialog) return false;
    // The tag marks a question that is already closing, so a second press before it is gone does
    // not dismiss it twice.
    if (m_homeDialog->getTag() != kClosingDialogTag) {
        m_homeDialog->dismiss();
        m_homeDialog->setTag(kClosingDialogTag);
    }
    return true;
}

void ButtonsLayer::onExit() {
    // A question that is a child of this layer leaves the stage with it, so it is forgotten here;
    // one with another parent stays referenced.
    if (m_homeDialog && m_homeDialog->getParent() == this) m_homeDialog.reset();
    LayerBase::onExit();
}
