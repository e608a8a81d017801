#pragma once
#include "engine/base/RefPtr.h"
// WriteNode: free-hand drawing over the finished picture. Strokes build up in two
// temporary canvases while the finger moves and merge into the picture canvas when it
// lifts; all three canvases are children, so the node shows (and is captured) like any
// other.
//
//   --- creation ---  create(size), addCanvas
//   --- pen ---       type (with its brush pictures), colour
//   --- touches ---   touchBegan / touchMoved / touchEnded (world points)
//   --- stamping ---  draw (queued into a canvas), interpolate
//   --- canvases ---  reset, accessors
#include "engine/math/Color.h"
#include "engine/scene/Node.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/pen/PenType.h"

#include <string>
#include <vector>

class WriteNode : public engine::Node {
public:
    static constexpr int kPictureCanvasZ = -10;
    static constexpr int kOutlineCanvasZ = -9;
    static constexpr int kStrokeCanvasZ = -7;
    /// The magic pen stamps again once the finger is this far from its last stamp.
    static constexpr float kMagicSpacing = 50.0f;

    // --- creation ---
    /// Autoreleased; null when a canvas cannot be made.
    static WriteNode* create(const engine::Size& size);
    virtual bool initWithSize(const engine::Size& size);
    ~WriteNode() override;
    /// Makes the picture, outline and stroke canvases (in that order). Called by initWithSize.
    void addCanvas();

    // --- pen ---
    /// Empty file names pick the type's default brush pictures. A picture that does not
    /// load leaves that brush out (the texture cache logs it).
    void setPenType(PenType type, const std::string& firstFile = "", const std::string& secondFile = "");
    PenType getPenType() const { return m_penType; }
    void setPenColor(const engine::Color4B& color) { m_penColor = color; }
    const engine::Color4B& getPenColor() const { return m_penColor; }
    const engine::Color4B& getOutlineColor() const { return m_outlineColor; }
    void setDrawing(bool drawing) { m_drawing = drawing; }
    bool getDrawing() const { return m_drawing; }

    // --- touches (world points) ---
    void touchBegan(const engine::Vec2& location);
    void touchMoved(const engine::Vec2& location, const engine::Vec2& previousLocation);
    void touchEnded(const engine::Vec2& location);

    // --- stamping (node points; queued, they reach the canvas when the renderer executes) ---
    using engine::Node::draw;
    void draw(engine::Sprite* sprite, engine::RenderTexture* canvas, const engine::Vec2& point);
    void draw(engine::Sprite* sprite, engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);
    /// Points `step` apart from `from` towards `to`, `to` excluded. Steps below 1 count as 1.
    std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, double step) const;

    // --- canvases ---
    /// Clears the finished drawing; a stroke in progress is kept and still merges.
    void reset();
    engine::RenderTexture* getPictureCanvas() const { return m_pictureCanvas; }
    engine::RenderTexture* getOutlineCanvas() const { return m_outlineCanvas; }
    engine::RenderTexture* getStrokeCanvas() const { return m_strokeCanvas; }
    engine::Sprite* getPenSprite() const { return m_penSprite; }
    engine::Sprite* getOutlineSprite() const { return m_outlineSprite; }
    engine::Sprite* getEraserSprite() const { return m_eraserSprite; }
    const engine::Size& getAreaSize() const { return m_size; }

    void update(float dt) override;

protected:
    friend struct engine::Creation;
    WriteNode() = default;

private:
    engine::RenderTexture* makeCanvas(int zOrder);
    void releaseSprites();
    void giveRandomColor(engine::Sprite* sprite) const;
    void flush() const;

    PenType m_penType = PenNone;
    engine::RefPtr<engine::Sprite> m_penSprite;
    engine::RefPtr<engine::Sprite> m_outlineSprite;
    engine::RefPtr<engine::Sprite> m_eraserSprite;
    engine::RefPtr<engine::RenderTexture> m_strokeCanvas;
    engine::RefPtr<engine::RenderTexture> m_outlineCanvas;
    engine::RefPtr<engine::RenderTexture> m_pictureCanvas;
    bool m_drawing = false;
    engine::Color4B m_penColor{0, 0, 255, 255};
    const engine::Color4B m_outlineColor{0, 0, 255, 5};
    engine::Size m_size;
    engine::Vec2 m_lastMagicPoint;
};
