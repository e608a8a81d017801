#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
// Scribble: the brush painter. A brush picture gives each stamp its shape, a target
// picture its colours; stamps go into a canvas (a render target) one by one.
//
//   --- brush ---      shader, type (paint / erase), picture, alpha threshold
//   --- target ---     the picture the stamps copy, its alpha threshold, solid or soft
//   --- painting ---   stamp offset, stroke spacing, one stamp / a stroke / a list
//   --- canvas ---     filtering, leaving the background save and restore
#include "engine/math/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class GLProgram;
class Node;
class RenderTexture;
class Sprite;
class Texture2D;
} // namespace engine

namespace kids {

/// Name the painter's program is cached under (each painter compiles and registers its own).
constexpr const char* kScribbleShaderName = "kScribbleShaderName";

/// Gives `program` to the node and to every descendant.
void setShaderPrograms(engine::Node* node, engine::GLProgram* program);

class Scribble {
public:
    /// Plain enum over int: values other than these are stored and leave the blend function alone.
    enum BrushType : int {
        BrushPaint = 0,
        BrushErase = 1,
    };

    /// Retains the brush (callers pass an empty sprite and set a picture with setBrush).
    explicit Scribble(engine::Sprite* brush);
    virtual ~Scribble();
    Scribble(const Scribble&) = delete;
    Scribble& operator=(const Scribble&) = delete;

    // --- brush ---
    /// Compiles a program of this painter's own and resets thresholds (0) and solid mode (on).
    virtual void setBrushShader();
    virtual void setBrushType(BrushType type);
    BrushType getBrushType() const { return m_brushType; }
    /// Null and the "OpenGL error" log line when the program cannot be built; otherwise an
    /// autoreleased program, also stored in the program cache under `programName`.
    engine::GLProgram* loadShader(const char* fragmentSource, const std::string& programName);
    /// Shows the whole texture on the brush. A null texture is refused with one log line.
    void setBrush(engine::Texture2D* texture);
    void setBrushTexture();
    /// Pixels whose brush alpha is at or below the value are left out of a stamp.
    void setBrushAlphaTestValue(float value);
    engine::Sprite* getBrush() const { return m_brush; }

    // --- target ---
    /// Retains the sprite; a sprite of the same texture as the current target changes nothing.
    virtual void setTarget(engine::Sprite* target);
    virtual engine::Sprite* getTarget() const;
    void setTargetTexture(engine::Sprite* target);
    /// Pixels whose target alpha is below the value are left out of a stamp.
    void setTargetAlphaTestValue(float value);
    /// Soft stamps fade in from the brush's top-left corner.
    void setTargetSolid(bool solid);

    // --- painting (points in world coordinates) ---
    /// Sends where the brush's top-left corner lies in the target for a stamp centred at
    /// `point` (canvas-sprite coordinates). The painter's own brush and target are used.
    void setPaintPosition(engine::Sprite* brush, engine::Sprite* target, const engine::Vec2& point);
    /// Points `step` apart from `from` towards `to`, `to` itself excluded. Steps below 1 count as 1.
    /// Needs no painter: the pen walks its strokes by the same rule.
    static std::vector<engine::Vec2> interpolate(const engine::Vec2& from, const engine::Vec2& to, double step);
    /// Distance between the stamps of a stroke: a quarter of the brush's scaled width, at least 1.
    int getStrokeStep() const;
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& point);
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const engine::Vec2& from, const engine::Vec2& to);
    /// One stamp per point, each drawn and flushed into the canvas before the next.
    void paint(engine::Sprite* unused, engine::RenderTexture* canvas, const std::vector<engine::Vec2>& points);

    // --- canvas ---
    void antiAliasing(engine::RenderTexture* canvas);
    void disAntiAliasing(engine::RenderTexture* canvas);
    /// The canvas stops saving and restoring its contents around a trip to the background.
    void removeTargetObserver(engine::RenderTexture* canvas);

private:
    engine::GLProgram* brushProgram() const;

    engine::RefPtr<engine::Sprite> m_brush;
    engine::RefPtr<engine::Sprite> m_target;
    BrushType m_brushType = BrushPaint;
    bool m_reportedMissingTarget = false;
};

namespace detail {
/// The painting nodes' brush-picture setter: logs a warning on every call; false for an empty
/// name or a picture that does not load (the brush stays as it was), else sets brush and type.
bool useBrushPicture(Scribble& painter, const std::string& brushFile, Scribble::BrushType type);
} // namespace detail

} // namespace kids
