/*
 * Serves a list of objects as menu items, wrapping the sprite at an index on request and taking
 * the cell size from the first element only.
 */
#include "framework/widgets/KDSimpleAdapter.h"

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

namespace kids {

KDSimpleAdapter* KDSimpleAdapter::create(const engine::Vector<engine::Ref*>& data) {
    auto* adapter = new KDSimpleAdapter();
    adapter->m_data = data;
    adapter->autorelease();
    return adapter;
}

float KDSimpleAdapter::getItemWidth() {
    // An empty list, or a first element that isn't a node, gives 0 rather than failing.
    auto* node = m_data.empty() ? nullptr : dynamic_cast<engine::Node*>(m_data.at(0));
    return node ? node->getContentSize().width : 0.0f;
}

float KDSimpleAdapter::getItemHeight() {
    auto* node = m_data.empty() ? nullptr : dynamic_cast<engine::Node*>(m_data.at(0));
    return node ? node->getContentSize().height : 0.0f;
}

engine::MenuItem* KDSimpleAdapter::getView(int index, engine::MenuItem*, engine::Node*) {
    // With three elements, index 3 or -1 gives null before the list is read.
    if (index < 0 || index >= getCount()) {
        return nullptr;
    }
    return detail::menuItemForSprite(dynamic_cast<engine::Sprite*>(m_data.at(static_cast<size_t>(index))));
}

} // namespace kids
