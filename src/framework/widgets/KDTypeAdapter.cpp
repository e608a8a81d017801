/*
 * Serves one typed list of sprites as menu items; the type string is only stored beside the list
 * and doesn't affect which items are built.
 */
#include "framework/widgets/KDTypeAdapter.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace kids {

KDTypeAdapter* KDTypeAdapter::create(const engine::Vector<engine::Sprite*>& data, const std::string& type) {
    auto* adapter = new KDTypeAdapter();
    adapter->setData(data, type);
    adapter->autorelease();
    return adapter;
}

void KDTypeAdapter::setData(const engine::Vector<engine::Sprite*>& data, const std::string& type) {
    m_data = data;
    m_type = type;
}

engine::MenuItem* KDTypeAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    // With two sprites, 0 and 1 pass; 2 and -1 give null before the list is read.
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return detail::menuItemForSprite(m_data.at(static_cast<size_t>(index)));
}

} // namespace kids
