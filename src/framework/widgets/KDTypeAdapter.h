#pragma once
#include "engine/base/Vector.h"
#include "framework/widgets/KDAdapter.h"

#include <string>

namespace engine {
class Sprite;
}

namespace kids {

/// The selection popups' adapter: icons of one kind of item ("blush", "top", ...) in
/// cells of kItemSize x kItemSize.
class KDTypeAdapter : public KDAdapter {
public:
    static constexpr float kItemSize = 120.0f;

    /// Returns an autoreleased adapter; the sprites are retained.
    static KDTypeAdapter* create(const engine::Vector<engine::Sprite*>& data, const std::string& type);
    void setData(const engine::Vector<engine::Sprite*>& data, const std::string& type);
    const std::string& getType() const { return m_type; }

    int getCount() override { return static_cast<int>(m_data.size()); }
    bool isEmpty() override { return m_data.empty(); }
    float getItemWidth() override { return kItemSize; }
    float getItemHeight() override { return kItemSize; }
    /// A sprite menu item showing sprite `index`; null when the index is outside the list.
    engine::MenuItem* getView(int index, engine::MenuItem* reuse, engine::Node* parent) override;

protected:
    KDTypeAdapter() = default;

private:
    engine::Vector<engine::Sprite*> m_data;
    std::string m_type;
};

} // namespace kids
