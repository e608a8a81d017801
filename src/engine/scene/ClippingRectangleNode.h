#pragma once
#include "engine/scene/Node.h"

namespace engine {

/// Clips its children to a rectangle with the scissor test. Nested clipping nodes clip to
/// the intersection; the outer scissor (or none) is restored after the children.
class ClippingRectangleNode : public Node {
public:
    /// `region` in this node's coordinates.
    static ClippingRectangleNode* create(const Rect& region);
    static ClippingRectangleNode* create();

    void setClippingRegion(const Rect& region) { m_region = region; }
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    ClippingRectangleNode() = default;
    friend struct Creation;

private:
    Rect m_region;
    bool m_enabled = true;
};

} // namespace engine
