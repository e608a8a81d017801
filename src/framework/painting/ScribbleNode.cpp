/*
 * Joins a Scribble painter to a canvas child and a map of target sprites keyed by file name. The
 * constructor prepares the painter, and initWithSize must succeed before resetCanvas, which uses
 * the canvas unchecked. Choosing a target loads its sprite if needed and hands it to the painter;
 * paint calls then forward world points together with the canvas.
 */
#include "framework/painting/ScribbleNode.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace kids {

using engine::Vec2;

// The brush starts as an empty sprite; useBrush supplies its picture later. The shader comes first
// because setTargetSolid writes into the brush's program.
ScribbleNode::ScribbleNode() : m_scribble(std::make_unique<Scribble>(engine::Sprite::create())) {
    m_scribble->setBrushShader();
    m_scribble->setBrushType(Scribble::BrushPaint);
    m_scribble->setTargetSolid(true);
}

ScribbleNode::~ScribbleNode() = default;

ScribbleNode* ScribbleNode::create(const engine::Size& size) {
    return engine::create<ScribbleNode>(&ScribbleNode::initWithSize, size);
}

bool ScribbleNode::initWithSize(const engine::Size& size) {
    if (!Node::init()) return false;
    // Fractions are cut off, so 100.7 becomes 100. m_canvasSize keeps the cut values, and the
    // default target centre therefore matches the real canvas.
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    if (!canvas) return false;
    m_canvasSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
    m_canvas = (canvas);
    m_canvas->setPosition(Vec2::zero());
    addChild(m_canvas);
    return true;
}

// --- brush ---

bool ScribbleNode::useBrush(const std::string& brushFile, Scribble::BrushType type) {
    return detail::useBrushPicture(*m_scribble, brushFile, type);
}

bool ScribbleNode::useBrush(Scribble::BrushType type) {
    m_scribble->setBrushType(type);
    return true;
}

// --- targets ---

bool ScribbleNode::addTarget(const std::string& targetFile, const Vec2& position) {
    // An existing entry wins and the given position is ignored.
    if (m_targets.count(targetFile)) return true;
    engine::Sprite* sprite = engine::Sprite::create(targetFile);
    if (!sprite) return false; // the texture cache has logged the file
    sprite->setPosition(position);
    m_targets[targetFile] = sprite;
    return true;
}

bool ScribbleNode::addTarget(const std::string& targetFile) {
    return addTarget(targetFile, Vec2(m_canvasSize.width / 2.0f, m_canvasSize.height / 2.0f));
}

bool ScribbleNode::useTarget(const std::string& targetFile, const Vec2& position) {
    if (!addTarget(targetFile, position)) return false;
    engine::Sprite* sprite = m_targets[targetFile];
    // Needed for an entry that was already stored, since addTarget leaves its position alone.
    sprite->setPosition(position);
    m_scribble->setTarget(sprite);
    return true;
}

// A stored sprite keeps its last position; only a newly loaded one is placed at the canvas centre.
bool ScribbleNode::useTarget(const std::string& targetFile) {
    if (!addTarget(targetFile)) return false;
    m_scribble->setTarget(m_targets[targetFile]);
    return true;
}

// The sprite is not added to the map, so getTargetSprite will not find it. If it shares the
// current target's texture, the painter keeps the earlier sprite and that sprite's position.
bool ScribbleNode::useTarget(engine::Sprite* target, const Vec2& position) {
    if (!target) return false;
    target->setPosition(position);
    m_scribble->setTarget(target);
    return true;
}

bool ScribbleNode::useTarget(engine::Sprite* target) {
    if (!target) return false;
    m_scribble->setTarget(target);
    return true;
}

engine::Sprite* ScribbleNode::getTargetSprite(const std::string& targetFile) const {
    // Uses find because operator[] would insert a null entry, which addTarget would then take for
    // a loaded target.
    auto it = m_targets.find(targetFile);
    return it == m_targets.end() ? nullptr : it->second;
}

// --- painting ---

bool ScribbleNode::resetCanvas() {
    engine::Sprite* sprite = m_canvas->getSprite();
    sprite->setOpacity(255);
    sprite->setColor(engine::Color3B::white());
    m_canvas->clear(0.0f, 0.0f, 0.0f, 0.0f);
    return true;
}

void ScribbleNode::paint(const Vec2& point) { m_scribble->paint(nullptr, m_canvas, point); }

void ScribbleNode::paint(const Vec2& from, const Vec2& to) { m_scribble->paint(nullptr, m_canvas, from, to); }

void ScribbleNode::paint(const std::vector<Vec2>& points) { m_scribble->paint(nullptr, m_canvas, points); }

} // namespace kids
