/*
 * Declares a layer that keeps a menu above an optional background and lends both out as plain
 * pointers.
 */
#pragma once
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "game/layers/LayerBase.h"

#include <string>

namespace engine {
class Menu;
class MenuItem;
class Sprite;
} // namespace engine

/// A light base with a background picture and a menu (no game layer derives from it).
class DecorationLayerBase : public LayerBase {
public:
    static constexpr int kMenuZOrder = 200;

    static DecorationLayerBase* create();
    bool init() override;
    virtual bool initWithBackground(const std::string& picture);
    virtual bool initWithStudio(const std::string& name);

    engine::Menu* getMenu() const { return m_pMenu; }
    // Null unless initWithBackground could create its picture.
    engine::Sprite* getBackground() const { return m_pBackground; }
    // Handed out by reference, so a caller's changes alter the layer's own list.
    engine::Vector<engine::MenuItem*>& getToggleItems() { return m_toggleItems; }

protected:
    friend struct engine::Creation;
    // Protected, so outside code makes the layer through create(), which engine::Creation serves
    // as a friend.
    DecorationLayerBase() = default;
    void createMenu();

    engine::Vector<engine::MenuItem*> m_toggleItems;
    engine::Sprite* m_pBackground = nullptr;
    engine::Menu* m_pMenu = nullptr;
};
