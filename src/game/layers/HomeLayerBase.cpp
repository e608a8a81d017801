#include "game/layers/HomeLayerBase.h"

#include "engine/base/Log.h"
#include "engine/events/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "framework/bridge/CFSystemFunction.h"
#include "framework/launch/Resolution.h"
#include "framework/scenes/KDGameControllerBase.h"
#include "framework/util/KDStageHelper.h"
#include "game/album/AlbumLayer.h"

using kids::CFVec2;
using kids::SCREEN_SIZE;

HomeLayerBase::HomeLayerBase() = default;

HomeLayerBase::~HomeLayerBase() = default;

HomeLayerBase* HomeLayerBase::create() { return engine::create<HomeLayerBase>(); }

engine::Scene* HomeLayerBase::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeLayerBase* layer = HomeLayerBase::create()) scene->addChild(layer, 0, 0);
    return scene;
}

bool HomeLayerBase::init() {
    if (!LayerBase::init()) return false;
    createMenu();
    return true;
}

bool HomeLayerBase::initWithStudio(const std::string&) { return init(); }

bool HomeLayerBase::initWithBackground(const std::string& picture) {
    if (!LayerBase::init()) return false;
    m_pBackground = engine::Sprite::create(picture);
    if (m_pBackground) {
        addChild(m_pBackground, 0);
        m_pBackground->setPosition(CFVec2(SCREEN_SIZE.width * 0.5f, SCREEN_SIZE.height * 0.5f, false, false));
        kids::KDStageHelper::coverScreen(m_pBackground);
    }
    createMenu();
    return true;
}

void HomeLayerBase::createMenu() {
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, kMenuZOrder);
}

engine::MenuItemSprite* HomeLayerBase::makeButton(const std::string& picture, const engine::Vec2& position,
                                                  int tag) {
    engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback([this](engine::Ref* sender) { onBottonClicked(sender); });
    item->setPosition(position);
    if (m_pMenu) m_pMenu->addChild(item);
    return item;
}

void HomeLayerBase::initButton(const std::string& picture, const engine::Vec2& position, int tag) {
    if (tag < TAG_HOME_BUTTON_1 || tag > TAG_HOME_BUTTON_5) return;
    makeButton(picture, position, tag);
}

void HomeLayerBase::initButtons(const std::vector<std::string>& pictures, const std::vector<engine::Vec2>& positions) {
    for (int i = 0; i < kButtonSlots; ++i) {
        const size_t index = static_cast<size_t>(i);
        if (index >= pictures.size() || pictures[index].empty()) continue;
        const engine::Vec2 position = index < positions.size() ? positions[index] : engine::Vec2();
        makeButton(pictures[index], position, TAG_HOME_BUTTON_1 + i);
    }
}

void HomeLayerBase::initSoundMuteButton(const std::string& onPicture, const std::string& offPicture,
                                        const engine::Vec2& position) {
    m_musicOnPicture = onPicture;
    m_musicOffPicture = offPicture;
    const bool on = kids::KDGameControllerBase::getInstance()->getSoundState();
    m_pMusicItem = makeButton(on ? onPicture : offPicture, position, TAG_HOME_BUTTON_MUSIC);
}

void HomeLayerBase::onBottonClicked(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node) return;
    switch (node->getTag()) {
    case TAG_HOME_BUTTON_2: AlbumLayer::showMoreGames(m_systemFunction); break;
    case TAG_HOME_BUTTON_3: m_systemFunction.showPrivacy(); break;
    case TAG_HOME_BUTTON_MUSIC: _switchSoundState(); break;
    default: break;
    }
}

void HomeLayerBase::_switchSoundState() { switchSoundState(m_pMusicItem, m_musicOnPicture, m_musicOffPicture); }
