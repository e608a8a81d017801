/*
 * Paints a target picture into a canvas by stamping a brush sprite whose shader samples both the
 * brush and the target. Brush and target setters send sizes, textures and thresholds as uniforms
 * to the program the brush carries, so the shader must be installed before they have any effect.
 * Painting by point or by segment ends in the overload that takes a list, which converts world
 * points to canvas pixels and draws one stamp per point. Each stamp gets its own offset into the
 * target, so neighbouring stamps reveal matching parts of the picture.
 */
#include "framework/painting/Scribble.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLErrorQuery.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "framework/painting/ScribbleShader.h"

#include <cmath>

namespace kids {

using engine::Vec2;

// Nodes that are not sprites keep their program, but their children are still visited.
void setShaderPrograms(engine::Node* node, engine::GLProgram* program) {
    if (!node) return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setGLProgram(program);
    for (engine::Node* child : node->getChildren()) setShaderPrograms(child, program);
}

Scribble::Scribble(engine::Sprite* brush) { m_brush = (brush); }

Scribble::~Scribble() = default;

namespace {
// The canvas shows its texture through a sprite that is drawn by, but not parented to,
// the render target; its local coordinates are the target's pixels.
engine::AffineTransform worldToCanvasSprite(const engine::RenderTexture* canvas) {
    const engine::Sprite* sprite = canvas->getSprite();
    // With a parent, the sprite's own world transform is complete. Without one it would miss the
    // canvas's placement, so the point goes from world to canvas first and then into the sprite.
    if (sprite->getParent()) return sprite->getWorldToNodeTransform();
    return canvas->getWorldToNodeTransform().then(sprite->getParentToNodeTransform());
}
} // namespace

// Null without a brush; the uniform setters below rely on this to do nothing instead of failing.
engine::GLProgram* Scribble::brushProgram() const { return m_brush ? m_brush->getGLProgram() : nullptr; }

// --- brush ---

engine::GLProgram* Scribble::loadShader(const char* fragmentSource, const std::string& programName) {
    engine::GLProgram* program =
        engine::GLProgram::createWithByteArrays(engine::stockshader::kPositionTextureColorVert, fragmentSource);
    const uint32_t error = engine::popGLError();
    if (error != 0) engine::log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
    // A program that failed to build is not cached, and the caller receives null.
    if (program) engine::GLProgramCache::getInstance().addGLProgram(program, programName);
    return program;
}

void Scribble::setBrushShader() {
    engine::GLProgram* program = loadShader(ScribbleShader_frag, kScribbleShaderName);
    if (!program || !m_brush || program == m_brush->getGLProgram()) return;
    // The program goes on first because the setters after it write to whatever program the brush
    // carries. The target's size and texture are not sent here, so call this before setTarget.
    setShaderPrograms(m_brush, program);
    setBrushAlphaTestValue(0.0f);
    setTargetAlphaTestValue(0.0f);
    setTargetSolid(true);
    setBrushTexture();
}

// Paint uses factors one and zero, so a stamp replaces the canvas pixels under it instead of
// mixing with them. Erase uses zero for both, which writes transparent black, so erased pixels
// drop out of KDScribbleNode's coverage count. Another type is stored but leaves the blend
// function as it was.
void Scribble::setBrushType(BrushType type) {
    m_brushType = type;
    if (!m_brush) return;
    if (type == BrushPaint) m_brush->setBlendFunc(engine::BlendFunc(engine::blend::kOne, engine::blend::kZero));
    else if (type == BrushErase) m_brush->setBlendFunc(engine::BlendFunc(engine::blend::kZero, engine::blend::kZero));
}

void Scribble::setBrush(engine::Texture2D* texture) {
    if (!texture || !m_brush) {
        // A brush without a picture would stamp nothing sensible; keep the previous one.
        engine::log("Scribble: no brush picture, the brush is left unchanged");
        return;
    }
    const engine::Size size = texture->getContentSize();
    // The frame spans the whole texture. It has to be set before setBrushTexture, which reads size
    // and texture back from the brush sprite.
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0.0f, 0.0f, size.width, size.height));
    if (frame) m_brush->setSpriteFrame(frame);
    setBrushTexture();
}

namespace detail {
bool useBrushPicture(Scribble& painter, const std::string& brushFile, Scribble::BrushType type) {
    engine::logDetail("Warning: Dot use this function frequently");
    // Both failure checks come before the painter is touched, so a failed call keeps the old
    // picture and the old type.
    if (brushFile.empty()) return false;
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(brushFile);
    if (!texture) {
        ENGINE_ASSERT(texture, "brush is null");
        // Still needed where the assert does not stop the program.
        return false;
    }
    painter.setBrush(texture);
    painter.setBrushType(type);
    return true;
}
} // namespace detail

// Must run again whenever the brush picture changes, since the shader keeps the size and texture
// last sent.
void Scribble::setBrushTexture() {
    engine::GLProgram* program = brushProgram();
    if (!program) return;
    const engine::Size size = m_brush->getContentSize();
    program->setUniformVec2("v_texSize_brush", Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_brush", m_brush->getTexture());
}

void Scribble::setBrushAlphaTestValue(float value) {
    ENGINE_ASSERT(value >= 0.0f && value <= 1.0f, "Apha value must in [0.0,1.0]");
    if (engine::GLProgram* program = brushProgram()) program->setUniformFloat("f_alpha_value_brush", value);
}

// --- target ---

void Scribble::setTarget(engine::Sprite* target) {
    // Targets are compared by picture: a second sprite of the same picture keeps the first.
    if (m_target && target && target->getTexture() == m_target->getTexture()) return;
    // Null is accepted and clears the target: no uniforms are sent, and paint skips its work until
    // another target is set. Setting a real target also re-arms the one-time log line about a
    // missing one.
    m_target = (target);
    if (m_target) m_reportedMissingTarget = false;
    setTargetTexture(m_target);
}

engine::Sprite* Scribble::getTarget() const { return m_target; }

void Scribble::setTargetTexture(engine::Sprite* target) {
    engine::GLProgram* program = brushProgram();
    if (!target || !program) return;
    const engine::Size size = target->getContentSize();
    program->setUniformVec2("v_texSize_target", Vec2(size.width, size.height));
    program->setUniformTexture("s_texture_target", target->getTexture());
}

void Scribble::setTargetAlphaTestValue(float value) {
    ENGINE_ASSERT(value >= 0.0f && value <= 1.0f, "Apha value must in [0.0,1.0]");
    if (engine::GLProgram* program = brushProgram()) program->setUniformFloat("f_alpha_value_target", value);
}

void Scribble::setTargetSolid(bool solid) {
    if (engine::GLProgram* program = brushProgram()) program->setUniformInt("v_solid_brush", solid ? 1 : 0);
}

// --- painting ---

void Scribble::setPaintPosition(engine::Sprite*, engine::Sprite*, const Vec2& point) {
    // The sprite arguments are ignored; the stored target and brush are used, and without a target
    // or a program no offset is sent.
    engine::Sprite* target = getTarget();
    engine::GLProgram* program = brushProgram();
    if (!target || !program) return;
    const engine::Size targetSize = target->getContentSize();
    const engine::Size brushSize = m_brush->getContentSize();
    const Vec2& targetPosition = target->getPosition();
    // Gives the brush's top-left corner in target pixels, with y counted down from the target's
    // top and both positions taken as centres. For a 200 x 100 target at (100, 50), a 20 x 20
    // brush and the point (100, 50), x = 0 + 100 - 10 = 90 and y = 100 - (0 + 50 + 10) = 40.
    const double x = (static_cast<double>(point.x) - targetPosition.x) + targetSize.width / 2.0 - brushSize.width / 2.0;
    const double y = targetSize.height - ((static_cast<double>(point.y) - targetPosition.y) + targetSize.height / 2.0 +
                                          brushSize.height / 2.0);
    program->setUniformVec2("v_texCoord_target", Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// From (0, 0) to (10, 0) with step 4 the points lie at 0, 4 and 8. The end point is left out, so a
// segment that continues from there does not stamp it twice. A step that is not a number is
// treated as 1.
std::vector<Vec2> Scribble::interpolate(const Vec2& from, const Vec2& to, double step) {
    // A step below 1 would never advance the whole-number walk below.
    if (!(step >= 1.0)) step = 1.0;
    std::vector<Vec2> points;
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double n = std::trunc(d);
    // A distance below 1 truncates to zero and yields no points, which also keeps the division by
    // d away from zero. The walk stays on whole numbers, so step 2.5 visits 0, 2, 4, 6.
    for (double i = 0.0; i < n; i = std::trunc(i + step)) {
        const double f = i / d;
        points.emplace_back(static_cast<float>(from.x + dx * f), static_cast<float>(from.y + dy * f));
    }
    return points;
}

// A quarter of the scaled brush width makes neighbouring stamps overlap. A width of 30 at scale
// 0.5 gives 3.75, cut to 3; results below 1 become 1 so that a stroke still advances.
int Scribble::getStrokeStep() const {
    if (!m_brush) return 1;
    const double step = std::trunc(static_cast<double>(m_brush->getContentSize().width) / 4.0 * m_brush->getScaleX());
    return step >= 1.0 ? static_cast<int>(step) : 1;
}

void Scribble::paint(engine::Sprite* unused, engine::RenderTexture* canvas, const Vec2& point) {
    paint(unused, canvas, std::vector<Vec2>{point});
}

void Scribble::paint(engine::Sprite* unused, engine::RenderTexture* canvas, const Vec2& from, const Vec2& to) {
    // A segment shorter than one unit produces an empty list, so nothing is stamped; a single tap
    // needs the one-point overload.
    paint(unused, canvas, interpolate(from, to, getStrokeStep()));
}

void Scribble::paint(engine::Sprite*, engine::RenderTexture* canvas, const std::vector<Vec2>& points) {
    // An empty list returns before the target check, so it neither logs nor uses up the one-time
    // message.
    if (points.empty() || !canvas || !m_brush) return;
    if (!getTarget()) {
        // Stamps without a target would sample an unbound texture; say so once, not per move.
        if (!m_reportedMissingTarget) engine::log("Scribble: no target set, painting skipped");
        m_reportedMissingTarget = true;
        return;
    }
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (!renderer) {
        engine::log("Scribble: no renderer, painting skipped");
        return;
    }
    // Computed once for the whole list, so the canvas must not move while the stamps are drawn.
    const engine::AffineTransform worldToCanvas = worldToCanvasSprite(canvas);
    for (const Vec2& point : points) {
        const Vec2 local = worldToCanvas.apply(point);
        // The offset and the sprite position come from the same local point, which keeps the
        // revealed part of the target aligned with where the stamp lands.
        setPaintPosition(m_brush, getTarget(), local);
        m_brush->setPosition(local);
        // The offset uniform is read when the stamp executes, so each stamp is flushed alone.
        canvas->begin(renderer);
        // Identity, because the brush position is already in canvas pixels.
        m_brush->visit(*renderer, engine::AffineTransform::identity());
        canvas->end();
        renderer->render();
    }
}

// --- canvas ---

void Scribble::antiAliasing(engine::RenderTexture* canvas) {
    if (canvas) canvas->setAntiAliasTexParameters();
}

void Scribble::disAntiAliasing(engine::RenderTexture* canvas) {
    if (canvas) canvas->setAliasTexParameters();
}

// Takes the canvas off both the background and the foreground event, so it is no longer notified
// of either through the centre.
void Scribble::removeTargetObserver(engine::RenderTexture* canvas) {
    if (!canvas) return;
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(canvas, engine::RenderTexture::kEventComeToBackground);
    center->removeObserver(canvas, engine::RenderTexture::kEventComeToForeground);
    // Keep the canvas's own bookkeeping in step with the centre.
    canvas->setKeepsContentsInBackground(false);
}

} // namespace kids
