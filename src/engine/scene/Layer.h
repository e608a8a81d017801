#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// A full-screen container: content size = the design resolution, placed by its
/// bottom-left corner (anchor (0.5, 0.5) for scaling, ignored for position).
class Layer : public Node {
public:
    /// Returns an autoreleased layer.
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
    friend struct Creation;
};

} // namespace engine
