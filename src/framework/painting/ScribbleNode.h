#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
// ScribbleNode: a brush painter packaged with a canvas of its own, for general use.
// ScribbleTouchNode (ScribbleTouchNode.h) paints where the finger goes.
//
//   --- creation ---  create(size); the canvas is a child centred on the node's origin
//   --- brush ---     useBrush
//   --- targets ---   addTarget / useTarget (positions in canvas coordinates)
//   --- painting ---  paint (world points), resetCanvas
#include "engine/scene/Node.h"
#include "framework/painting/Scribble.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

namespace kids {

class ScribbleNode : public engine::Node {
public:
    // --- creation ---
    /// Autoreleased; null when the canvas cannot be made (a size below one pixel, no GL).
    static ScribbleNode* create(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);
    ~ScribbleNode() override;

    engine::RenderTexture* getCanvas() const { return m_canvas; }
    Scribble* getScribble() const { return m_scribble.get(); }
    const engine::Size& getCanvasSize() const { return m_canvasSize; }

    // --- brush ---
    /// Logs a warning on every call (loading is not free). False for an empty name or a
    /// picture that does not load; the brush stays as it was then.
    bool useBrush(const std::string& brushFile, Scribble::BrushType type);
    /// Only sets the type.
    bool useBrush(Scribble::BrushType type);

    // --- targets ---
    /// Keeps an entry already stored under the name. False (brush and map unchanged) when
    /// the picture does not load.
    bool addTarget(const std::string& targetFile, const engine::Vec2& position);
    /// At the canvas centre.
    bool addTarget(const std::string& targetFile);
    bool useTarget(const std::string& targetFile, const engine::Vec2& position);
    bool useTarget(const std::string& targetFile);
    bool useTarget(engine::Sprite* target, const engine::Vec2& position);
    bool useTarget(engine::Sprite* target);
    /// The stored sprite of that name, or null.
    engine::Sprite* getTargetSprite(const std::string& targetFile) const;

    // --- painting (world points) ---
    /// Opaque white canvas sprite, canvas cleared to transparent black.
    bool resetCanvas();
    void paint(const engine::Vec2& point);
    void paint(const engine::Vec2& from, const engine::Vec2& to);
    void paint(const std::vector<engine::Vec2>& points);

protected:
    friend struct engine::Creation;
    ScribbleNode();

private:
    std::unique_ptr<Scribble> m_scribble;
    engine::RefPtr<engine::RenderTexture> m_canvas;
    engine::Size m_canvasSize;
    std::map<std::string, engine::RefPtr<engine::Sprite>> m_targets;
};

} // namespace kids
