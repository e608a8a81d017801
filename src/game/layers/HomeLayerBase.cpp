/*
 * Sets up a home screen layer with a menu, an optional background and buttons that all report to
 * one click handler. One of the init methods must run before the button methods, because it makes
 * the menu the buttons are added to. A button whose picture can't be read is drawn from simple
 * shapes instead. The handler acts by tag on more games, privacy and music, and does nothing for
 * the other tags.
 */
#include "game/layers/HomeLayerBase.h"

#include "engine/base/Log.h"
#include "engine/events/Menu.h"
#include "engine/scene/DrawNode.h"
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
    // If the layer can't be created, the scene is returned without it.
    if (HomeLayerBase* layer = HomeLayerBase::create()) scene->addChild(layer, 0, 0);
    return scene;
}

bool HomeLayerBase::init() {
    if (!LayerBase::init()) return false;
    createMenu();
    return true;
}

// The name is ignored, so this layer gets a menu but no background.
bool HomeLayerBase::initWithStudio(const std::string&) { return init(); }

bool HomeLayerBase::initWithBackground(const std::string& picture) {
    if (!LayerBase::init()) return false;
    m_pBackground = engine::Sprite::create(picture);
    // A missing picture is no failure: m_pBackground stays null and the menu is made all the same.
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

namespace {

/// A button whose picture can't be read is drawn plain, so the screen still has its way in:
/// a square with a light outline and an arrowhead, darker while pressed.
engine::MenuItemSprite* plainButton(const std::string& picture) {
    // With a side of 160 the arrowhead's corners are (60, 45), (60, 115) and (115, 80), pointing
    // right. The 60 and 45 are fixed numbers, so check the shape when changing the side.
    constexpr float kSide = 160.0f;
    // The shade scales all three colour parts: 0.9 gives (0.9, 0.27, 0.45) and 0.6 gives (0.6,
    // 0.18, 0.3), the same hue but darker.
    auto shape = [](float shade) {
        engine::DrawNode* node = engine::DrawNode::create();
        node->setContentSize(engine::Size(kSide, kSide));
        node->drawSolidRect(engine::Vec2(0, 0), engine::Vec2(kSide, kSide),
                            engine::Color4F(shade, 0.3f * shade, 0.5f * shade, 1));
        const engine::Color4F white(1, 1, 1, 1);
        node->drawRect(engine::Vec2(6, 6), engine::Vec2(kSide - 6, kSide - 6), white, 6);
        // A "go" arrowhead: what a child presses is plain to see without a word.
        node->drawPoly({engine::Vec2(60, 45), engine::Vec2(60, kSide - 45), engine::Vec2(kSide - 45, kSide / 2)}, true,
                       white, 6);
        return node;
    };
    engine::log("HomeLayerBase: no picture %s; its button is drawn plain", picture.c_str());
    // The normal and the pressed look are two separate nodes, hence the two calls.
    return engine::MenuItemSprite::create(shape(0.9f), shape(0.6f));
}

} // namespace

engine::MenuItemSprite* HomeLayerBase::makeButton(const std::string& picture, const engine::Vec2& position, int tag) {
    engine::MenuItemSprite* item = kids::KDStageHelper::menuItemSprite(picture);
    if (!item) item = plainButton(picture);
    if (!item) return nullptr;
    item->setTag(tag);
    item->setCallback([this](engine::Ref* sender) { onBottonClicked(sender); });
    item->setPosition(position);
    // Without a menu the item is still returned, but it has no parent and so is not on the screen.
    if (m_pMenu) m_pMenu->addChild(item);
    return item;
}

void HomeLayerBase::initButton(const std::string& picture, const engine::Vec2& position, int tag) {
    // Only the numbered buttons pass; any other tag, the music switch's included, is dropped
    // without a log line.
    if (tag < TAG_HOME_BUTTON_1 || tag > TAG_HOME_BUTTON_5) return;
    makeButton(picture, position, tag);
}

void HomeLayerBase::initButtons(const std::vector<std::string>& pictures, const std::vector<engine::Vec2>& positions) {
    // A picture's index decides its tag, so an empty name leaves a gap instead of moving the later
    // ones up: {"a.png", "", "c.png"} fills the first and third slots. This needs the numbered
    // tags to be consecutive. Names beyond kButtonSlots are ignored.
    for (int i = 0; i < kButtonSlots; ++i) {
        const size_t index = static_cast<size_t>(i);
        if (index >= pictures.size() || pictures[index].empty()) continue;
        // A picture with no matching position lands at the default Vec2, not out of the menu.
        const engine::Vec2 position = index < positions.size() ? positions[index] : engine::Vec2();
        makeButton(pictures[index], position, TAG_HOME_BUTTON_1 + i);
    }
}

void HomeLayerBase::initSoundMuteButton(const std::string& onPicture, const std::string& offPicture,
                                        const engine::Vec2& position) {
    // Both names are kept, since _switchSoundState needs them on later clicks.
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
