/*
 * Builds the screen where the player picks one of four models, and passes the choice on to the spa
 * scene. init lays out the background and two menus, one for the models and one for the top bar,
 * whose item callbacks lead to _onRoleSelected and _onButtonsClicked. Both handlers change scene
 * through GameController. A first pick sets m_bSelecting, which is not cleared here, so later
 * picks on the same layer are ignored. setPlay has to come before the scene is entered, because
 * onEnter reads its flag.
 */
#include "game/scenes/RoleSelectScene.h"

#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/audio/KDAudioPlayer.h"
#include "framework/bridge/AdsService.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "framework/util/KDStageHelper.h"
#include "framework/widgets/KDRectMenu.h"
#include "game/ads/AdsLoadingLayer.h"
#include "game/album/AlbumLayer.h"
#include "game/app/GameController.h"
#include "game/app/ScreenPlaces.h"
#include "game/layers/ButtonsLayer.h"

using kids::CFVec2;
using kids::SCREEN_SIZE;

RoleSelectScene::RoleSelectScene() = default;

RoleSelectScene::~RoleSelectScene() = default;

// When the layer cannot be initialised the caller still gets a scene, only an empty one, never
// null because of the layer.
engine::Scene* RoleSelectScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (RoleSelectScene* layer = create()) scene->addChild(layer, 0);
    return scene;
}

RoleSelectScene* RoleSelectScene::create() { return engine::create<RoleSelectScene>(); }

bool RoleSelectScene::init() {
    if (!LayerBase::init()) return false;

    if (engine::Sprite* background = engine::Sprite::create("bg_select.jpg")) {
        addChild(background, 0);
        background->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false));
        kids::KDStageHelper::coverScreen(background);
    }

    // Gives null when the picture yields no item. The loop that fills the menu skips nulls, so a
    // lost picture costs one model and not the screen.
    auto model = [this](const char* picture, int tag, float x, float y) {
        engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
        if (!item) return item;
        item->setTag(tag);
        item->setCallback([this](engine::Ref* sender) { _onRoleSelected(sender); });
        item->setPosition(CFVec2(x, y, false, true));
        return item;
    };
    // The places run in the order of models 1 to 4, but the tags do not: places[1] gets
    // TAG_ROLE_MODEL_2, which is 4355 and so id 3. Pair them by name, not by index.
    const auto& places = salon::screen_places::kModels;
    engine::MenuItemSprite* model1 = model(places[0].picture, TAG_ROLE_MODEL_1, places[0].x, places[0].y);
    m_pModel2 = model(places[1].picture, TAG_ROLE_MODEL_2, places[1].x, places[1].y);
    m_pModel3 = model(places[2].picture, TAG_ROLE_MODEL_3, places[2].x, places[2].y);
    m_pModel4 = model(places[3].picture, TAG_ROLE_MODEL_4, places[3].x, places[3].y);

    // Model 1 last: drawn in front and asked first where the pictures overlap.
    m_pModelMenu = kids::KDRectMenu::create();
    for (engine::MenuItemSprite* item : {m_pModel4, m_pModel3, m_pModel2, model1}) {
        if (item) m_pModelMenu->addChild(item);
    }
    m_pModelMenu->setPosition(0, 0);
    addChild(m_pModelMenu, kModelMenuZOrder);

    auto button = [this](const char* picture, int tag, const engine::Vec2& position) {
        engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
        if (!item) return item;
        item->setTag(tag);
        item->setCallback([this](engine::Ref* sender) { _onButtonsClicked(sender); });
        item->setPosition(position);
        return item;
    };
    using salon::screen_places::kBarInset;
    // Measured down from the top edge, so the bar keeps its distance from the top whatever the
    // screen height.
    const float barY = SCREEN_SIZE.height - kBarInset;
    engine::MenuItemSprite* back =
        button("public_btn_back.png", TAG_BUTTONS_PREVIOUS, CFVec2(kBarInset, barY, false, false));
    engine::MenuItemSprite* more =
        button("public_btn_more.png", TAG_BUTTONS_MORE, CFVec2(salon::screen_places::kBarMoreX, barY, false, false));
    m_pButtonMenu = kids::KDRectMenu::create();
    for (engine::MenuItemSprite* item : {back, more}) {
        if (item) m_pButtonMenu->addChild(item);
    }
    m_pButtonMenu->setPosition(0, 0);
    addChild(m_pButtonMenu, kButtonMenuZOrder);
    return true;
}

void RoleSelectScene::onEnter() {
    kids::AdsService::get().setVisible(kids::AdKind::Banner, false);
    if (m_bPlay) {
        // A call action runs on the next frame, once the scene is on stage.
        runAction(engine::CallFunc::create([] { AdsLoadingLayer::showLoading(true, nullptr, 0); }));
    }
    LayerBase::onEnter();
}

// The first valid tap wins: it greys the model, then changes scene after a short delay.
void RoleSelectScene::_onRoleSelected(engine::Ref* sender) {
    if (m_bSelecting) return;
    auto* item = dynamic_cast<engine::MenuItemSprite*>(sender);
    if (!item) return;
    kids::KDAudioPlayer::getInstance()->playEffect("bigstars.mp3");
    // Set only after the cast has succeeded, so a sender that is no menu item does not lock the
    // choice.
    m_bSelecting = true;
    if (engine::Node* normal = item->getNormalImage()) normal->setColor(engine::Color3B::gray());
    engine::log("_onRoleSelected init -----------1");
    // Model 4 has tag 4354, so 4354 - 4352 gives id 2.
    const int roleId = item->getTag() - kModelTagBase;
    // The 0.1 second delay leaves time for the grey picture to show. The id is captured by value
    // because this function has returned when the call runs, and it is set before the spa is
    // entered so that it is already in place there.
    runAction(
        engine::Sequence::create({engine::DelayTime::create(kSelectDelaySeconds), engine::CallFunc::create([roleId] {
                                      GameController* controller = GameController::getInstance();
                                      controller->setCurrentRoleID(roleId);
                                      controller->enterSceneById(GameController::SceneId::Spa);
                                  })}));
}

void RoleSelectScene::_onButtonsClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    kids::KDAudioPlayer* audio = kids::KDAudioPlayer::getInstance();
    switch (node->getTag()) {
    case TAG_BUTTONS_MORE:
        audio->playEffect("button_common1.mp3");
        AlbumLayer::showMoreGames(m_systemFunction);
        break;
    case TAG_BUTTONS_PREVIOUS:
        audio->playEffect("button_previous.mp3");
        GameController::getInstance()->enterSceneById(GameController::SceneId::Home);
        break;
    case TAG_BUTTONS_NEXT: audio->playEffect("button_next.mp3"); break;
    default: break;
    }
}
