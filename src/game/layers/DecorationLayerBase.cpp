/*
 * Sets up a layer with a menu and, on request, a background picture behind it. Each way of
 * initialising runs the base class first and ends by making the menu, so use one of them per
 * layer.
 */
#include "game/layers/DecorationLayerBase.h"

#include "engine/events/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "framework/launch/Resolution.h"
#include "framework/util/KDStageHelper.h"

DecorationLayerBase* DecorationLayerBase::create() { return engine::create<DecorationLayerBase>(); }

bool DecorationLayerBase::init() {
    if (!LayerBase::init()) return false;
    createMenu();
    return true;
}

// The name is ignored; the result is a plain init without a background.
bool DecorationLayerBase::initWithStudio(const std::string&) { return init(); }

bool DecorationLayerBase::initWithBackground(const std::string& picture) {
    if (!LayerBase::init()) return false;
    m_pBackground = engine::Sprite::create(picture);
    // Without the picture the layer still succeeds, and m_pBackground stays null.
    if (m_pBackground) {
        addChild(m_pBackground, 0);
        m_pBackground->setPosition(
            kids::CFVec2(kids::SCREEN_SIZE.width * 0.5f, kids::SCREEN_SIZE.height * 0.5f, false, false));
        kids::KDStageHelper::coverScreen(m_pBackground);
    }
    createMenu();
    return true;
}

void DecorationLayerBase::createMenu() {
    m_pMenu = engine::Menu::create();
    m_pMenu->setPosition(0, 0);
    addChild(m_pMenu, kMenuZOrder);
}
