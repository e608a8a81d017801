/*
 * Builds the dressing screen and turns picks into clothes on a model that is handed from scene to
 * scene through GameController. A strip index selects a kind, the popup of that kind reports an
 * item index, and the two form the item name given to the model. Taps on the button layer arrive
 * in one handler and are told apart by tag. The model is only weakly held here, so code that uses
 * it after init checks it first.
 */
#include "game/scenes/DressUpScene.h"

#include "engine/base/Log.h"
#include "engine/base/Vector.h"
#include "engine/core/Director.h"
#include "engine/math/AffineTransform.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/AdsService.h"
#include "framework/launch/Resolution.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDGridView.h"
#include "framework/widgets/KDSimpleAdapter.h"
#include "game/app/GameController.h"
#include "game/app/TextKeys.h"
#include "game/layers/ButtonsLayer.h"
#include "game/model/ModelRole.h"
#include "game/popups/SelectLayerDressUp.h"
#include "game/scenes/ShareScene.h"

#include <cstdio>

using kids::CFSize;
using kids::CFValue;
using kids::CFVec2;
using kids::SCREEN_SIZE;

const char* const DressUpScene::typeName[kKindCount] = {"hair",  "headwear", "top",      "bottom",  "dress",
                                                        "shoes", "earring",  "necklace", "bracelet"};
// Must keep the same order as typeName, because the index of the tapped button is used directly to
// look up the kind. Index 4, for example, shows tools_dress.png and opens the popup for "dress".
const char* const DressUpScene::kKindButtons[kKindCount] = {
    "tools_hair.png",  "tools_headwear.png", "tools_top.png",      "tools_bottom.png",  "tools_dress.png",
    "tools_shoes.png", "tools_earring.png",  "tools_necklace.png", "tools_bracelet.png"};

// --- creation ---

engine::Scene* DressUpScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    // A layer that cannot be built leaves the scene empty; the caller still gets a scene.
    if (DressUpScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

DressUpScene* DressUpScene::create() { return engine::create<DressUpScene>(); }

bool DressUpScene::init() {
    if (!LayerBase::init()) return false;

    if (engine::Sprite* background = engine::Sprite::create("bg_makeup.jpg")) {
        // capturePicture finds the sprite by this name, so a different name here would drop the
        // background from the shared picture.
        background->setName("background");
        background->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false));
        kids::KDStageHelper::coverScreen(background);
        addChild(background, 0);
    }

    takeOverModel();

    engine::Vector<engine::Ref*> buttons;
    for (const char* picture : kKindButtons) {
        // A missing picture would shift every later kind onto the wrong button; keep its place.
        engine::Sprite* button = engine::Sprite::create(picture);
        if (!button) {
            engine::log("DressUpScene: the kind button %s is missing", picture);
            button = engine::Sprite::create();
        }
        buttons.pushBack(button);
    }
    bottomMenuAdapter = kids::KDSimpleAdapter::create(buttons);
    bottomMenu = kids::KDGridView::create(CFSize(SCREEN_SIZE.width, kStripHeight));
    if (bottomMenu && bottomMenuAdapter) {
        bottomMenu->setDirection(kids::KDScrollView::Direction::HORIZONTAL);
        bottomMenu->rowCount = 1;
        bottomMenu->leftMargin = CFValue(20);
        bottomMenu->rightMargin = CFValue(20);
        bottomMenu->columnSpacing = CFValue(70);
        addChild(bottomMenu, kStripZOrder);
        bottomMenu->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, 100, false, true));
        bottomMenu->setAdapter(bottomMenuAdapter);
        bottomMenu->setItemClickCall(
            [this](int gridTag, engine::MenuItem* cell, int index) { _onKindClicked(gridTag, cell, index); });
    }

    m_buttons = ButtonsLayer::create();
    if (m_buttons) {
        addChild(m_buttons, ButtonsLayer::kZOrder);
        m_buttons->setPosition(0, 0);
        m_buttons->buttonCallback = [this](engine::Ref* sender) { _onButtonsClicked(sender); };
    }
    return true;
}

// Takes the running model from the controller, or builds and registers one when there is none. If
// building fails, m_model stays null and the rest of the screen still works without a model.
void DressUpScene::takeOverModel() {
    GameController* controller = GameController::getInstance();
    ModelRole* model = controller->getModelRole();
    if (model) {
        model->changeToDressUpModel();
        // The make-up scene still holds it until the swap; keep it alive across the move.
        const engine::RefPtr<ModelRole> keep = model;
        // False asks for a removal without cleanup, since the model is only changing parents and
        // goes on being used.
        model->removeFromParentAndCleanup(false);
        addChild(model, kModelZOrder);
        model->setPosition(CFVec2(0, kModelOffsetY, false, false));
    } else {
        model = ModelRole::create();
        if (!model) {
            engine::log("DressUpScene: the model could not be built");
            return;
        }
        addChild(model, kModelZOrder);
        model->setPosition(0, 0);
        // Registering the new model lets the next scene find it through getModelRole instead of
        // building a second one.
        controller->setModel(model);
        model->changeToDressUpModel();
    }
    m_model = model;
}

void DressUpScene::onEnter() {
    LayerBase::onEnter();
    kids::AdsService::get().setVisible(kids::AdKind::Banner, true);
}

void DressUpScene::onExit() {
    // The dialog goes with this layer.
    if (m_currentDialog && m_currentDialog->getParent() == this) m_currentDialog.reset();
    LayerBase::onExit();
}

// --- picking ---

void DressUpScene::_onKindClicked(int, engine::MenuItem*, int index) {
    // typeName has nine entries, so 0 to 8 pass; -1 or 9 returns before the sound and before the
    // array is read.
    if (index < 0 || index >= kKindCount) return;
    kids::KDAudioPlayer::getInstance()->playEffectRandom("select_filtericon", 10);
    selectLayer = SelectLayerDressUp::show(this, typeName[index]);
    if (!selectLayer) return;
    selectLayer->setOnGridViewClickCallBack(
        [this](const std::string& kind, int itemIndex) { _onItemPicked(kind, itemIndex); });
}

void DressUpScene::_onItemPicked(const std::string& kind, int index) {
    // -1 means the popup was closed without a pick. Only the pointer is dropped here; the popup is
    // not removed by this method, unlike after a real pick.
    if (index == -1) {
        selectLayer = nullptr;
        return;
    }
    kids::KDAudioPlayer::getInstance()->playEffectRandom("model_voice_", 22);
    char item[64];
    // Item names count from 1 while the grid counts from 0: kind "dress" with index 0 gives
    // "dress_1". snprintf cuts a longer name to fit the 64 bytes, ending zero included.
    std::snprintf(item, sizeof item, "%s_%d", kind.c_str(), index + 1);
    if (m_model) {
        // A top or bottom conflicts with a dress, and the dress covered both halves. Picking index
        // 2 of "top" therefore puts on "top_3" with "dress" as the colliding kind, then asks for
        // the remembered bottom, so the model is not left half dressed. A dress names both halves
        // as colliding and brings nothing back.
        if (kind == "top") {
            m_model->dressUpWithCollision("top", item, {"dress"}, true);
            m_model->dressUpWithCachedType("bottom");
        } else if (kind == "bottom") {
            m_model->dressUpWithCollision("bottom", item, {"dress"}, true);
            m_model->dressUpWithCachedType("top");
        } else if (kind == "dress") {
            m_model->dressUpWithCollision("dress", item, {"top", "bottom"}, false);
        }
        // Reached by each kind, and the only dressing step for those outside the three above, such
        // as shoes or hair.
        m_model->dressUp(kind, item);
    }
    if (selectLayer) {
        // selectLayer is a plain pointer, so it is cleared together with the removal; otherwise it
        // would still name a popup that has left the layer.
        selectLayer->removeFromParent();
        selectLayer = nullptr;
    }
}

// --- buttons ---

engine::RenderTexture* DressUpScene::capturePicture() {
    engine::RenderTexture* picture = engine::RenderTexture::create(static_cast<int>(CFValue(SCREEN_SIZE.width)),
                                                                   static_cast<int>(CFValue(SCREEN_SIZE.height)));
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    // Checked before begin(), so a failure leaves no capture half started. The null result makes
    // the Next button do nothing.
    if (!picture || !renderer) {
        engine::log("DressUpScene: the picture for sharing could not be made");
        return nullptr;
    }
    // Only the background and the model are visited, which keeps the strip, the buttons and an
    // open popup out of the picture. render() is called here, not left to the next frame, so the
    // drawing is done before the caller passes the picture on.
    picture->begin(renderer);
    if (engine::Node* background = getChildByName("background")) {
        // The identity transform stands in for the parent's, so the nodes are drawn from the
        // target's origin by their own positions alone.
        background->visit(*renderer, engine::AffineTransform::identity());
    }
    if (m_model) m_model->visit(*renderer, engine::AffineTransform::identity());
    picture->end();
    renderer->render();
    return picture;
}

void DressUpScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case TAG_BUTTONS_NEXT:
        if (engine::RenderTexture* picture = capturePicture()) {
            GameController::getInstance()->pushShareScene(ShareScene::createScene(picture));
        }
        break;
    case TAG_BUTTONS_PREVIOUS:
        // Runs before the make-up scene is entered, so that scene takes over a model whose make-up
        // has already been reset.
        if (m_model) m_model->resetMakeUp();
        GameController::getInstance()->enterSceneById(GameController::SceneId::MakeUp);
        break;
    case TAG_BUTTONS_RESET:
        // The dialog is remembered so that onPositiveClicked can tell this question from others
        // that reach the same handler.
        m_currentDialog = showQuestion(salon::textkey::kReset, kResetText);
        if (m_currentDialog) m_currentDialog->setDelegate(this);
        break;
    default: break;
    }
}

// --- dialogs ---

void DressUpScene::onPositiveClicked(kids::KDDialog* dialog) {
    LayerBase::onPositiveClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
    // Only the reset dialog is this scene's; the back-key dialog was answered above.
    if (dialog && dialog == m_currentDialog && m_model) m_model->resetDressUp();
}

void DressUpScene::onNegativeClicked(kids::KDDialog* dialog) {
    LayerBase::onNegativeClicked(dialog);
    kids::KDAudioPlayer::getInstance()->playEffect("button_common1.mp3");
}

// Neither click handler clears the pointer, so this is where it is dropped when the question goes
// away, whatever the answer was.
void DressUpScene::onDialogDismiss() {
    LayerBase::onDialogDismiss();
    m_currentDialog.reset();
}
