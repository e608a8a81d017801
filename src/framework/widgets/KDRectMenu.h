#pragma once
#include "engine/base/RefPtr.h"
#include "engine/events/Menu.h"

#include <vector>

namespace engine {
class MenuItem;
}

namespace kids {

/// The engine's menu, except that a touch picks the topmost item whose normal
/// picture is opaque (alpha above 10) under the finger, not merely whose
/// rectangle holds it: overlapping pictures are told apart by their pixels.
class KDRectMenu : public engine::Menu {
public:
    static constexpr int kAlphaThreshold = 10;

    /// Autoreleased; the items in the given order.
    static KDRectMenu* createWithArray(const std::vector<engine::MenuItem*>& items);
    template <typename... Items>
    static KDRectMenu* create(engine::MenuItem* first, Items*... rest) {
        return createWithArray(std::vector<engine::MenuItem*>{first, rest...});
    }
    static KDRectMenu* create();

    /// The alpha of the item's normal picture at a point in the item's own
    /// coordinates (origin bottom-left), rounded and limited to the picture;
    /// -1 when the picture cannot be read back.
    static int alphaAt(engine::MenuItem* item, const engine::Vec2& localPoint);

protected:
    friend struct engine::Creation;
    KDRectMenu() = default;
    engine::MenuItem* getItemForTouch(const engine::Vec2& worldPoint) override;
};

} // namespace kids
