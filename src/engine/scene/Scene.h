#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// The root of a tree the director runs. Its content size is the design
/// resolution; its position is the bottom-left corner of the design frame.
class Scene : public Node {
public:
    /// Returns an autoreleased scene.
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    friend struct Creation;
};

} // namespace engine
