#pragma once
#include "engine/base/Ref.h"

namespace engine {
class MenuItem;
class Node;
class Sprite;
} // namespace engine

namespace kids {

/// Feeds a grid view: how many cells, how big one is, and the cells themselves.
class KDAdapter : public engine::Ref {
public:
    ~KDAdapter() override = default;
    virtual int getCount() = 0;
    virtual bool isEmpty() = 0;
    virtual float getItemWidth() = 0;
    virtual float getItemHeight() = 0;
    /// The cell for `index` (autoreleased), or null to leave that place empty. `reuse` is a
    /// cell of this adapter's that scrolled out of view, to make over (or ignore); null unless
    /// the grid keeps cells only in view (KDGridView::setLinesBeyondWindow).
    virtual engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) = 0;

protected:
    KDAdapter() = default;
};

namespace detail {
/// A sprite menu item whose normal image is `sprite` (taken off any earlier cell); null for null.
engine::MenuItem* menuItemForSprite(engine::Sprite* sprite);
} // namespace detail

} // namespace kids
