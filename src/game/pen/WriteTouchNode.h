#pragma once
#include "engine/base/RefPtr.h"
#include "game/pen/WriteNode.h"

/// A WriteNode that draws under the finger. It claims every touch (the whole screen is
/// the drawing area) through a swallowing listener at the node's place in the scene graph.
/// A cancelled touch ends the stroke as a lift does.
class WriteTouchNode : public WriteNode {
public:
    /// Autoreleased; null when a canvas cannot be made.
    static WriteTouchNode* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size) override;

protected:
    friend struct engine::Creation;
    WriteTouchNode() = default;
};
