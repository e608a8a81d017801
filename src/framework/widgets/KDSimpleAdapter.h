#pragma once
#include "engine/base/Vector.h"
#include "framework/widgets/KDAdapter.h"

namespace kids {

/// Cells made from a list of sprites; the first element's content size is the cell size.
class KDSimpleAdapter : public KDAdapter {
public:
    /// Returns an autoreleased adapter; the list's objects are retained.
    static KDSimpleAdapter* create(const engine::Vector<engine::Ref*>& data);
    void setData(const engine::Vector<engine::Ref*>& data) { m_data = data; }
    const engine::Vector<engine::Ref*>& getData() const { return m_data; }

    int getCount() override { return static_cast<int>(m_data.size()); }
    bool isEmpty() override { return m_data.empty(); }
    float getItemWidth() override;
    float getItemHeight() override;
    /// A sprite menu item showing element `index`; null when that element is not a sprite.
    engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;

protected:
    KDSimpleAdapter() = default;

private:
    engine::Vector<engine::Ref*> m_data;
};

} // namespace kids
