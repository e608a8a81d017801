/*
 * Draws free-hand strokes by stamping brush sprites into render textures. setPenType decides which
 * brush sprites exist, and the touch handlers stamp whichever are present: outline and pen into
 * two temporary canvases, the eraser straight into the picture canvas. Both draw overloads only
 * queue their stamps, which run once flush or touchEnded has the renderer execute. At the end of a
 * stroke touchEnded merges the temporary canvases into the picture and empties them for the next
 * one.
 */
#include "game/pen/WriteNode.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "framework/painting/Scribble.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using engine::Vec2;

namespace {

constexpr const char* kDefaultPenBrush = "pen/pen_brush_1.png";
constexpr const char* kDefaultSpacedBrush = "pen/pen_brush_2.png";
constexpr const char* kDefaultOutlineBrush = "pen/pen_brush_3.png";
constexpr const char* kDefaultOutlineAltBrush = "pen/pen_brush_4.png";
constexpr const char* kDefaultMagicBrush = "pen/magic_pen_1.png";
constexpr const char* kDefaultEraserBrush = "pen/earser_brush.png";

engine::Sprite* makeBrush(const std::string& file, const char* fallback) {
    return engine::Sprite::create(file.empty() ? std::string(fallback) : file);
}

/// A uniform random integer in [0, 2^31).
uint32_t random31() { return static_cast<uint32_t>(std::rand()) & 0x7fffffffu; }

} // namespace

WriteNode* WriteNode::create(const engine::Size& size) {
    return engine::create<WriteNode>(&WriteNode::initWithSize, size);
}

bool WriteNode::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    // makeCanvas reads m_size, so it has to be set before addCanvas runs.
    m_size = size;
    addCanvas();
    if (!m_pictureCanvas || !m_outlineCanvas || !m_strokeCanvas) return false;
    setPenType(PenOutlinedAlt);
    // Stamps are queued per event; this executes what touches queued since the last frame.
    scheduleUpdate();
    return true;
}

WriteNode::~WriteNode() = default;

engine::RenderTexture* WriteNode::makeCanvas(int zOrder) {
    // The canvas size drops fractions while the position keeps halves: an area 601.8 wide gives a
    // canvas 601 wide placed at x 300.5.
    const int width = static_cast<int>(m_size.width);
    const int height = static_cast<int>(m_size.height);
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    if (!canvas) return nullptr;
    canvas->setPosition(width / 2.0f, height / 2.0f);
    // The drawing is not kept across a trip to the background.
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->removeObserver(canvas, engine::RenderTexture::kEventComeToBackground);
    center->removeObserver(canvas, engine::RenderTexture::kEventComeToForeground);
    canvas->setKeepsContentsInBackground(false);
    addChild(canvas, zOrder);
    return canvas;
}

// Fills only the slots that are still null, so a repeated call adds no second canvas. A canvas
// that fails stays null, which initWithSize turns into a failed creation.
void WriteNode::addCanvas() {
    if (!m_pictureCanvas) m_pictureCanvas = makeCanvas(kPictureCanvasZ);
    if (!m_outlineCanvas) m_outlineCanvas = makeCanvas(kOutlineCanvasZ);
    if (!m_strokeCanvas) m_strokeCanvas = makeCanvas(kStrokeCanvasZ);
}

// All three go at once because the touch handlers choose by which sprites exist: an eraser left
// over from the previous type would go on erasing beside the new pen.
void WriteNode::releaseSprites() {
    for (engine::RefPtr<engine::Sprite>* slot : {&m_penSprite, &m_outlineSprite, &m_eraserSprite}) slot->reset();
}

// --- pen ---

void WriteNode::setPenType(PenType type, const std::string& firstFile, const std::string& secondFile) {
    m_penType = type;
    releaseSprites();
    switch (type) {
    case PenSolid:
    case PenRainbow: m_penSprite = makeBrush(firstFile, kDefaultPenBrush); break;
    case PenOutlined:
        m_penSprite = makeBrush(firstFile, kDefaultPenBrush);
        m_outlineSprite = makeBrush(secondFile, kDefaultOutlineBrush);
        break;
    case PenOutlinedAlt:
        m_penSprite = makeBrush(firstFile, kDefaultPenBrush);
        m_outlineSprite = makeBrush(secondFile, kDefaultOutlineAltBrush);
        break;
    case PenSpaced: m_penSprite = makeBrush(firstFile, kDefaultSpacedBrush); break;
    case PenMagic: m_penSprite = makeBrush(firstFile, kDefaultMagicBrush); break;
    case PenEraser:
        m_eraserSprite = makeBrush(firstFile, kDefaultEraserBrush);
        // With these factors the brush adds no colour and scales what is there by one minus its
        // alpha: full alpha leaves nothing, half alpha leaves half.
        if (m_eraserSprite)
            m_eraserSprite->setBlendFunc(engine::BlendFunc(engine::blend::kZero, engine::blend::kOneMinusSrcAlpha));
        break;
    case PenNone:
    default: break;
    }
}

// --- touches ---

void WriteNode::touchBegan(const Vec2& location) {
    const Vec2 p = convertToNodeSpace(location);
    // Set before the PenNone check, so touchEnded runs its merge for such a touch too, though
    // nothing was stamped.
    m_drawing = true;
    if (m_penType == PenNone) return;
    if (m_penType == PenMagic) {
        // The first picture is stamped at once, and its place is where touchMoved starts measuring
        // the spacing.
        m_lastMagicPoint = p;
        if (m_penSprite) draw(m_penSprite, m_strokeCanvas, p);
        return;
    }
    if (m_outlineSprite) {
        m_outlineSprite->setColor(engine::Color3B(m_outlineColor.r, m_outlineColor.g, m_outlineColor.b));
        m_outlineSprite->setOpacity(m_outlineColor.a);
        draw(m_outlineSprite, m_outlineCanvas, p);
    }
    if (m_penSprite) {
        // Colour and opacity are put on the sprite only here, so setPenColor during a stroke shows
        // from the next touch down. For the rainbow pen draw replaces the colour afterwards and
        // the opacity stays.
        m_penSprite->setColor(engine::Color3B(m_penColor.r, m_penColor.g, m_penColor.b));
        m_penSprite->setOpacity(m_penColor.a);
        draw(m_penSprite, m_strokeCanvas, p);
    }
    if (m_eraserSprite) draw(m_eraserSprite, m_pictureCanvas, p);
}

void WriteNode::touchMoved(const Vec2& location, const Vec2& previousLocation) {
    if (m_drawing && m_penType != PenNone) {
        const Vec2 p = convertToNodeSpace(location);
        const Vec2 q = convertToNodeSpace(previousLocation);
        if (m_penType == PenMagic) {
            // The distance runs from the last stamp, not from the previous event, so slow moves
            // add up: straight moves of 20 units stamp on the third, at 60.
            if (m_penSprite && p.distance(m_lastMagicPoint) >= kMagicSpacing) {
                m_lastMagicPoint = p;
                // Maps the random integer to a scale from 0.5 to 1: 0 gives 0.5 and 1073741824,
                // half the range, gives 0.75.
                const float scale = static_cast<float>(random31()) / 2147483648.0f / 2.0f + 0.5f;
                m_penSprite->setScale(scale);
                draw(m_penSprite, m_strokeCanvas, p);
                // The queued stamp already holds its own scaled quad, so the sprite can go back at
                // once; the next touchBegan then stamps at full size.
                m_penSprite->setScale(1.0f);
            }
        } else if (p.distance(q) > 1.0f) {
            double step = 1.0;
            // At scale 1 the step is 5, at scale 0.5 it is truncated from 2.5 to 2. A straight
            // move from x 0 to x 10 at step 5 stamps x 10 and 5, leaving out 0.
            if (m_penType == PenSpaced && m_penSprite) step = std::trunc(5.0 * m_penSprite->getScale());
            // From the current point back towards the previous one, which is already stamped.
            const std::vector<Vec2> points = interpolate(p, q, step);
            if (m_outlineSprite) draw(m_outlineSprite, m_outlineCanvas, points);
            if (m_penSprite) draw(m_penSprite, m_strokeCanvas, points);
            if (m_eraserSprite) draw(m_eraserSprite, m_pictureCanvas, points);
        }
    }
    // Runs on every move, even one that stamped nothing, and so also executes the stamp touchBegan
    // queued without flushing.
    flush();
}

void WriteNode::touchEnded(const Vec2&) {
    if (!m_drawing) return;
    m_drawing = false;
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (!renderer) return;
    const Vec2 centre(m_size.width / 2.0f, m_size.height / 2.0f);
    m_pictureCanvas->begin(renderer);
    // The outline goes in first so that it lies under the stroke.
    if (m_outlineSprite) {
        // Visited with an identity transform, the canvas's sprite is placed in the picture
        // canvas's own coordinates, so it needs the area's centre to cover it: (300, 200) for 600
        // x 400.
        m_outlineCanvas->getSprite()->setPosition(centre);
        m_outlineCanvas->getSprite()->visit(*renderer, engine::AffineTransform::identity());
    }
    m_strokeCanvas->getSprite()->setPosition(centre);
    m_strokeCanvas->getSprite()->visit(*renderer, engine::AffineTransform::identity());
    m_pictureCanvas->end();
    // Executes the queued merge while the temporary canvases still hold the stroke; clearing them
    // first would lose it.
    renderer->render();
    if (m_outlineSprite) {
        m_outlineCanvas->getSprite()->setPosition(Vec2::zero());
        m_outlineCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f, renderer);
    }
    // Back to zero, the sprite's place within its canvas node, so that the next stroke shows under
    // the finger.
    m_strokeCanvas->getSprite()->setPosition(Vec2::zero());
    m_strokeCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f, renderer);
}

// --- stamping ---

void WriteNode::giveRandomColor(engine::Sprite* sprite) const {
    // Each channel falls in 0 to 254, as the remainder of 255 never reaches 255.
    sprite->setColor(engine::Color3B(static_cast<uint8_t>(std::rand() % 255), static_cast<uint8_t>(std::rand() % 255),
                                     static_cast<uint8_t>(std::rand() % 255)));
}

void WriteNode::draw(engine::Sprite* sprite, engine::RenderTexture* canvas, const Vec2& point) {
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (!sprite || !canvas || !renderer) return;
    if (m_penType == PenRainbow) giveRandomColor(sprite);
    sprite->setPosition(point);
    // What is visited between begin and end goes into the canvas instead of the screen.
    canvas->begin(renderer);
    sprite->visit(*renderer, engine::AffineTransform::identity());
    canvas->end();
}

void WriteNode::draw(engine::Sprite* sprite, engine::RenderTexture* canvas, const std::vector<Vec2>& points) {
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (!sprite || !canvas || !renderer || points.empty()) return;
    // Called once before the loop, so all points of one move share a colour and the next move gets
    // another.
    if (m_penType == PenRainbow) giveRandomColor(sprite);
    // The renderer copies each quad when it is queued, so one sprite moved from point to
    // point stamps the same as a fresh copy per point, without the allocations.
    const Vec2 kept = sprite->getPosition();
    canvas->begin(renderer);
    for (const Vec2& point : points) {
        sprite->setPosition(point);
        sprite->visit(*renderer, engine::AffineTransform::identity());
    }
    canvas->end();
    sprite->setPosition(kept);
}

std::vector<Vec2> WriteNode::interpolate(const Vec2& from, const Vec2& to, double step) const {
    // The painter's walk; a step below 1 (the spaced pen at a scale below 0.2) counts as 1 there.
    return kids::Scribble::interpolate(from, to, step);
}

// --- canvases ---

void WriteNode::reset() { m_pictureCanvas->clear(0.0f, 0.0f, 0.0f, 0.0f); }

void WriteNode::flush() const {
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (renderer) renderer->render();
}

// Covers a finger that touches down and rests: touchBegan does not flush, so its stamp is executed
// here.
void WriteNode::update(float) { flush(); }
