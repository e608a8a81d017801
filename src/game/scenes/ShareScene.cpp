/*
 * Shows a finished picture with a drawing layer over it, and lets the player draw, save the result
 * or leave. initWithPicture takes the picture in as a child and builds the pen, the palette and
 * the main menu; button taps then go through _onButtonsClicked. The main menu's enabled state
 * doubles as a busy lock, held during a palette animation or a save. A save runs from
 * _captureScreen to onSaved, which reports the result and releases the lock. Home is reached only
 * after a question, and onPositiveClicked uses lastAction and m_currentDialog together to tell
 * that question from a save notice.
 */
#include "game/scenes/ShareScene.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/events/Menu.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/AdsService.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "framework/util/KDStageHelper.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/album/AlbumLayer.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/pen/WriteTouchNode.h"

using kids::CFSize;
using kids::CFValue;
using kids::CFVec2;
using kids::SCREEN_SIZE;

namespace {

/// Distance of each palette button below the pen toggle when the palette is out.
constexpr float kPaletteDrop[ShareScene::kPaletteSize] = {90, 170, 250, 330, 410};
// Distance from the toggle down to the top edge of the strip behind the palette.
constexpr float kOptionDrop = 46;
/// The home and photo buttons sit this far either side of the more button, unscaled.
constexpr float kSideButtonGap = 220;

const engine::Color4B kBlack(0, 0, 0, 255);
const engine::Color4B kBlue(0, 0, 255, 255);
const engine::Color4B kGreen(0, 255, 0, 255);
const engine::Color4B kYellow(255, 255, 0, 255);

void play(const char* sound) { kids::KDAudioPlayer::getInstance()->playEffect(sound); }

} // namespace

ShareScene::ShareScene() = default;

ShareScene::~ShareScene() = default;

// --- creation ---

engine::Scene* ShareScene::createScene(engine::RenderTexture* picture) {
    // The layer is made first, so a failure returns null before any scene exists.
    ShareScene* layer = create(picture);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer, 0);
    return scene;
}

ShareScene* ShareScene::create(engine::RenderTexture* picture) {
    return engine::create<ShareScene>(&ShareScene::initWithPicture, picture);
}

// Both the first layout and the fold animation start from this point, so the palette returns to
// exactly the places it was given at creation.
engine::Vec2 ShareScene::penTogglePosition() const {
    return CFVec2(SCREEN_SIZE.width - 61.5f, SCREEN_SIZE.height - 61.5f);
}

// Any false return here makes create give null. The picture must be non-null and without a parent,
// since it becomes a child of this layer.
bool ShareScene::initWithPicture(engine::RenderTexture* picture) {
    if (!LayerBase::init()) return false;
    if (!picture || picture->getParent()) {
        engine::log("ShareScene: no picture to share");
        return false;
    }

    // _captureScreen finds the picture again by this name; change both together.
    picture->setName("render");
    picture->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f));
    addChild(picture, kPictureZOrder);

    pen = WriteTouchNode::create(CFSize(SCREEN_SIZE));
    if (!pen) {
        engine::log("ShareScene: the pen could not be made");
        return false;
    }
    // No pen is chosen at first and drawing is off until a colour or the eraser is tapped.
    pen->setPenType(PenNone, "solid_8.png", "");
    pen->setDrawing(false);
    addChild(pen, kPenZOrder);

    auto button = [this](const char* file, int tag, const engine::Vec2& position) {
        engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(file);
        if (!item) {
            // A missing picture still leaves a (blank) button, so the palette keeps its order.
            item = engine::MenuItemSprite::create(engine::Sprite::create(), engine::Sprite::create());
        }
        item->setTag(tag);
        item->setCallback([this](engine::Ref* sender) { _onButtonsClicked(sender); });
        item->setPosition(position);
        return item;
    };

    const engine::Vec2 toggle = penTogglePosition();
    const engine::Vec2 more = CFVec2(SCREEN_SIZE.width * 0.5f, 130);
    engine::MenuItemSprite* backButton =
        button("public_btn_back.png", TAG_SHARE_BACK, CFVec2(61.5f, SCREEN_SIZE.height - 61.5f));
    penToggleButton = button("public_btn_pen.png", TAG_SHARE_PEN, toggle);
    engine::MenuItemSprite* moreButton = button("show_btn_more.png", TAG_SHARE_MORE, more);
    engine::MenuItemSprite* homeButton =
        button("show_btn_home.png", TAG_SHARE_HOME, more - engine::Vec2(kSideButtonGap, 0));
    photoButton = button("show_btn_photo.png", TAG_SHARE_PHOTO, more + engine::Vec2(kSideButtonGap, 0));

    const char* palettePictures[kPaletteSize] = {"icon_eraser.png", "icon_pen_black.png", "icon_pen_blue.png",
                                                 "icon_pen_green.png", "icon_pen_yellow.png"};
    // Each button is placed from the one before, by the difference of their drops: 90 for the
    // first, then 170 - 90 = 80, and 80 again for the rest. Button 2 thus ends 250 below the
    // toggle, the same drop the unfolding uses.
    engine::Vec2 place = toggle;
    float above = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
        place = place - CFVec2(0, kPaletteDrop[i] - above);
        above = kPaletteDrop[i];
        // Relies on the palette tags being consecutive and in the order of the pictures: i = 2
        // gives 117 + 2 = 119, the blue pen.
        paletteButtons[i] = button(palettePictures[i], TAG_SHARE_ERASER + i, place);
    }

    optionBackground = engine::Sprite::create("option.png");
    // An empty sprite stands in for a missing picture, so the fold animation can use the pointer
    // without a check.
    if (!optionBackground) optionBackground = engine::Sprite::create();
    // Anchored at the middle of its top edge, so scaling its height to 0 draws the strip up
    // towards the toggle.
    optionBackground->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    optionBackground->setPosition(toggle - CFVec2(0, kOptionDrop));
    addChild(optionBackground, kMenuZOrder);

    // The palette has a menu of its own, so setMainMenuEnabled does not touch its buttons.
    paletteMenu = engine::Menu::create();
    for (engine::MenuItemSprite* item : paletteButtons) paletteMenu->addChild(item);
    mainMenu = engine::Menu::create();
    for (engine::MenuItemSprite* item : {moreButton, backButton, penToggleButton, photoButton, homeButton}) {
        mainMenu->addChild(item);
    }
    addChild(paletteMenu, kMenuZOrder);
    paletteMenu->setPosition(0, 0);
    addChild(mainMenu, kMenuZOrder);
    mainMenu->setPosition(0, 0);

    // The palette starts out, so this folds it away as the screen opens.
    _setButtonFold();
    return true;
}

void ShareScene::onEnter() {
    LayerBase::onEnter();
    kids::AdsService::get().setVisible(kids::AdKind::Banner, false);
    // A call action runs on the next frame, once the scene is on stage.
    runAction(engine::CallFunc::create([] { AdsLoadingLayer::showLoading(true, nullptr, 0); }));
}

// --- buttons ---

void ShareScene::setMainMenuEnabled(bool enabled) {
    if (mainMenu) mainMenu->setEnabled(enabled);
}

// Drawing is switched on with every choice because folding the palette switches it off.
void ShareScene::choosePen(const engine::Color4B& colour) {
    play("button_common1.mp3");
    pen->setPenType(PenSolid, "solid_8.png", "");
    pen->setPenColor(colour);
    pen->setDrawing(true);
}

void ShareScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case TAG_SHARE_BACK:
        lastAction = TAG_SHARE_BACK;
        GameController::getInstance()->popShareScene();
        play("button_previous.mp3");
        break;
    case TAG_SHARE_PEN: _setButtonFold(); break;
    case TAG_SHARE_HOME:
        // Asking changes no scene yet; onPositiveClicked does that once this dialog is confirmed.
        // The delegate is what brings the answer back here.
        m_currentDialog = showQuestion(salon::textkey::kReturnToMenu, kReturnToMenuText);
        if (m_currentDialog) m_currentDialog->setDelegate(this);
        lastAction = TAG_SHARE_HOME;
        play("button_common1.mp3");
        break;
    case TAG_SHARE_MORE:
        play("button_common1.mp3");
        lastAction = TAG_SHARE_MORE;
        AlbumLayer::showMoreGames(systemFunction);
        break;
    case TAG_SHARE_PHOTO:
        // Stops a second photo while this one is being saved and reported. onPositiveClicked
        // enables the button again.
        if (photoButton) photoButton->setEnabled(false);
        play("button_camera.mp3");
        _captureScreen();
        lastAction = TAG_SHARE_PHOTO;
        break;
    case TAG_SHARE_ERASER:
        play("button_common1.mp3");
        pen->setPenType(PenEraser, "solid_32.png", "");
        pen->setDrawing(true);
        lastAction = TAG_SHARE_ERASER;
        break;
    case TAG_SHARE_PEN_BLACK: choosePen(kBlack); break;
    case TAG_SHARE_PEN_BLUE: choosePen(kBlue); break;
    case TAG_SHARE_PEN_GREEN: choosePen(kGreen); break;
    case TAG_SHARE_PEN_YELLOW: choosePen(kYellow); break;
    default: break;
    }
}

// A press while the main menu is disabled is dropped, so two animations cannot overlap and folded
// stays in step with the buttons. The first call comes from initWithPicture and must follow the
// building of the pen, palette, strip and main menu, all of which it uses.
void ShareScene::_setButtonFold() {
    if (!mainMenu || !mainMenu->isEnabled()) return;
    setMainMenuEnabled(false);
    const engine::Vec2 toggle = penTogglePosition();
    auto reenable = [this] { setMainMenuEnabled(true); };
    // All five buttons move for the same time, so only the last one carries the unlocking. The
    // main menu comes back after 0.3 + 0.2 = 0.5 seconds.
    auto moveLast = [&](const engine::Vec2& target) {
        paletteButtons[kPaletteSize - 1]->runAction(engine::Sequence::create(
            {engine::MoveTo::create(kFoldSeconds, target), engine::DelayTime::create(kFoldPauseSeconds),
             engine::CallFunc::create(reenable)}));
    };

    // Targets are computed from the toggle and not from the buttons' present positions, so
    // repeated folding adds no drift. Unfolding does not bring back a pen: the player has to
    // choose one again.
    if (folded) {
        play("button_setting_in.mp3");
        for (int i = 0; i < kPaletteSize - 1; ++i) {
            paletteButtons[i]->runAction(engine::MoveTo::create(kFoldSeconds, toggle - CFVec2(0, kPaletteDrop[i])));
        }
        moveLast(toggle - CFVec2(0, kPaletteDrop[kPaletteSize - 1]));
        optionBackground->runAction(engine::ScaleTo::create(kFoldSeconds, 1.0f, 1.0f));
        folded = false;
    } else {
        play("button_setting_out.mp3");
        // Folding also puts the pen away, so the picture can't be drawn on while the palette is
        // hidden.
        pen->setDrawing(false);
        for (int i = 0; i < kPaletteSize - 1; ++i) {
            paletteButtons[i]->runAction(engine::MoveTo::create(kFoldSeconds, toggle));
        }
        pen->setPenType(PenNone, "", "");
        moveLast(toggle);
        optionBackground->runAction(engine::ScaleTo::create(kFoldSeconds, 1.0f, 0.0f));
        folded = true;
    }
}

// --- saving ---

void ShareScene::_captureScreen() {
    // Held until onSaved runs. Each early return below therefore calls onSaved(false) first; a new
    // exit has to do the same or the main menu stays disabled.
    setMainMenuEnabled(false);
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    engine::RenderTexture* target = engine::RenderTexture::create(static_cast<int>(CFValue(SCREEN_SIZE.width)),
                                                                  static_cast<int>(CFValue(SCREEN_SIZE.height)));
    if (!renderer || !target) {
        engine::log("ShareScene: the screen could not be captured");
        onSaved(false);
        return;
    }
    // Only the picture and the pen are drawn into the target, so buttons, palette and strip stay
    // out of the photo. The picture goes first, to lie under the strokes as it does on screen.
    target->begin(renderer);
    if (engine::Node* picture = getChildByName("render")) {
        picture->visit(*renderer, engine::AffineTransform::identity());
    }
    pen->visit(*renderer, engine::AffineTransform::identity());
    target->end();
    // Has to come before newImage, which reads the target back.
    renderer->render();

    // The bridge is done with the picture once it returns; each save makes a new one.
    const engine::RefPtr<engine::Image> image = engine::adopt(target->newImage());
    if (!image) {
        engine::log("ShareScene: the captured screen could not be read back");
        onSaved(false);
        return;
    }
    // The outcome arrives through onSaved, which picks the notice and unlocks the menu for success
    // and failure alike.
    systemFunction.saveToAlbum(
        image, [this](bool ok) { onSaved(ok); }, kAlbum);
}

void ShareScene::onSaved(bool ok) {
    // The album's kept listing lacks the new picture: read again once the save has settled.
    if (ok) GameController::getInstance()->getAlbumListing()->changed();
    // Failure is tested first, so no notice of a saved picture can follow a failed save. Next
    // comes the platform that keeps no pictures, and only then does the kind of gallery decide the
    // wording.
    if (!ok) {
        m_currentDialog = showNotice(salon::textkey::kNotSaved, kNotSavedText, kOk);
    } else if (!systemFunction.keepsSavedPictures()) {
        m_currentDialog = showNotice(salon::textkey::kSavedForVisit, kSavedForVisitText, kOk);
    } else {
        // Only a device has a camera roll: each platform's notice says where the picture really is.
        switch (systemFunction.galleryKind()) {
        case kids::GalleryKind::PicturesFolder:
            m_currentDialog = showNotice(salon::textkey::kSavedToPictures, kSavedToPicturesText, kOk);
            break;
        case kids::GalleryKind::BrowserAlbum:
            m_currentDialog = showNotice(salon::textkey::kSavedToAlbum, kSavedToAlbumText, kOk);
            break;
        case kids::GalleryKind::CameraRoll:
            m_currentDialog = showNotice(salon::textkey::kSaved, kSavedText, kOk);
            break;
        }
    }
    // The notice needs this delegate too: confirming it is what enables the photo button again.
    if (m_currentDialog) m_currentDialog->setDelegate(this);
    setMainMenuEnabled(true);
}

// --- dialogs ---

void ShareScene::dropScenesBelow() {
    // With only this scene on the stack nothing is popped, and the coming replacement takes this
    // scene's own place.
    engine::Director* director = engine::Director::getInstance();
    // Popping first makes the coming replacement take the dress-up scene's place, so it
    // is released instead of waiting forever under the home scene.
    if (director->getSceneStackSize() > 1) director->popScene();
}

void ShareScene::onPositiveClicked(kids::KDDialog* dialog) {
    play("button_common1.mp3");
    const bool backKeyHome = dialog && dialog->getTag() == kBackKeyDialogTag;
    // Both tests are needed. A save notice is also held in m_currentDialog, but lastAction is then
    // 116 and not 114, so its OK leaves the player on this screen.
    const bool homeButton = lastAction == TAG_SHARE_HOME && dialog == m_currentDialog;
    // Both answers are worked out before the base class handles the dialog, and the pop comes
    // before home is entered, so that the replacement meets the shorter stack.
    if (backKeyHome || homeButton) dropScenesBelow();
    LayerBase::onPositiveClicked(dialog);
    if (photoButton) photoButton->setEnabled(true);
    if (homeButton) GameController::getInstance()->enterSceneById(GameController::SceneId::Home);
}

void ShareScene::onNegativeClicked(kids::KDDialog* dialog) {
    play("button_common1.mp3");
    LayerBase::onNegativeClicked(dialog);
}

void ShareScene::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    // Forgets the dialog after the base class has handled the dismissal, so getCurrentDialog gives
    // null from here on.
    m_currentDialog.reset();
}
