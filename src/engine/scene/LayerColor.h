#pragma once
#include "engine/render/BlendFunc.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour (Node colour and opacity; opacity 0..255).
class LayerColor : public Layer {
public:
    /// Autoreleased. The one-colour form covers the design resolution.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    virtual bool initWithColor(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;
    friend struct Creation;

private:
    BlendFunc m_blend;
};

} // namespace engine
