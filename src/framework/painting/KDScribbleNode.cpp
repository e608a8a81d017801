#include "framework/painting/KDScribbleNode.h"

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PixelReadback.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <cstring>

namespace kids {

using engine::Vec2;

namespace detail {

#if defined(__GNUC__) && defined(__x86_64__) && defined(__linux__)
// Desktop builds pick the AVX2 variant at load time where the processor has it.
#define KIDS_COUNT_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define KIDS_COUNT_CLONES
#endif

KIDS_COUNT_CLONES long countColouredPixels(const uint8_t* rgba, size_t pixelCount) {
    long count = 0;
    size_t i = 0;
#if defined(__GNUC__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Coverage scans whole canvases: eight pixels per vector, sixteen per step. As a
    // little-endian word a pixel is 0xAABBGGRR: colour = the low 24 bits, alpha = the top 8.
    typedef int32_t Lanes __attribute__((vector_size(32)));
    typedef uint32_t ULanes __attribute__((vector_size(32)));
    const Lanes zero = {0, 0, 0, 0, 0, 0, 0, 0};
    const Lanes minAlpha = {10, 10, 10, 10, 10, 10, 10, 10};
    Lanes sums[2] = {zero, zero};
    for (; i + 16 <= pixelCount; i += 16) {
        for (int k = 0; k < 2; ++k) {
            Lanes w;
            std::memcpy(&w, rgba + 4 * (i + 8 * static_cast<size_t>(k)), sizeof w);
            const Lanes alpha = reinterpret_cast<Lanes>(reinterpret_cast<ULanes>(w) >> 24);
            // Comparisons give -1 in true lanes, so subtracting counts them.
            sums[k] -= ((w << 8) != zero) & (alpha > minAlpha);
        }
    }
    const Lanes total = sums[0] + sums[1];
    for (int k = 0; k < 8; ++k) count += total[k];
#endif
    for (const uint8_t* p = rgba + 4 * i; i < pixelCount; ++i, p += 4) count += (p[0] | p[1] | p[2]) != 0 && p[3] > 10;
    return count;
}

} // namespace detail

// The Scribble starts with a blank sprite as its target; useTarget puts a stored one in its place.
KDScribbleNode::KDScribbleNode() : m_scribble(std::make_unique<Scribble>(engine::Sprite::create())) {
    m_scribble->setBrushShader();
    m_scribble->setBrushType(Scribble::BrushPaint);
    m_scribble->setTargetSolid(true);
}

KDScribbleNode::~KDScribbleNode() = default;

KDScribbleNode* KDScribbleNode::create(int width, int height) { return engine::create<KDScribbleNode>(width, height); }

bool KDScribbleNode::init(int width, int height) {
    if (!Node::init()) return false;
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    // Leaves before the size is recorded or a child is added, so a failed init sets up no
    // half-built canvas.
    if (!canvas) return false;
    m_width = width;
    m_height = height;
    setContentSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_canvas = (canvas);
    m_canvas->setPosition(Vec2(width / 2.0f, height / 2.0f));
    addChild(m_canvas);
    return true;
}

// --- brush ---

bool KDScribbleNode::setBrush(const std::string& brushFile, Scribble::BrushType type) {
    return detail::useBrushPicture(*m_scribble, brushFile, type);
}

bool KDScribbleNode::setBrush(Scribble::BrushType type) {
    m_scribble->setBrushType(type);
    return true;
}

bool KDScribbleNode::useBrush() { return true; }

// --- targets ---

bool KDScribbleNode::addTarget(const std::string& targetFile) {
    // Without a position the target is centred on the canvas.
    return addTarget(targetFile, Vec2(m_width / 2.0f, m_height / 2.0f));
}

bool KDScribbleNode::addTarget(const std::string& targetFile, const Vec2& position) {
    engine::Sprite* sprite = engine::Sprite::create(targetFile);
    if (!sprite) return false; // the texture cache has logged the file
    sprite->setPosition(position);
    // Stored before it is measured, so a target whose measurement fails can still be used and the
    // call still returns true.
    storeTarget(targetFile, sprite);
    const int total = measureTarget(sprite);
    if (total == 0) engine::log("KDScribbleNode: target \"%s\" has no coloured pixels", targetFile.c_str());
    // There is one total for the node, so the target added last sets the scale for the
    // percentages, whichever target is in use. A failed measurement (-1) keeps the previous total,
    // while 0 is stored and makes the percentages return their fixed fallback values.
    if (total >= 0) m_targetPixelTotal = total;
    return true;
}

void KDScribbleNode::storeTarget(const std::string& targetFile, engine::Sprite* sprite) {
    // Adding the same file again replaces the earlier sprite under that name.
    m_targets[targetFile] = sprite;
}

int KDScribbleNode::measureTarget(engine::Sprite* sprite) {
    // Dropped on return, not with the frame: a scene builds many layers in one frame, and
    // their probes together would cost megabytes for that frame.
    const engine::RefPtr<engine::RenderTexture> probe =
        engine::createOwned<engine::RenderTexture>(&engine::RenderTexture::initWithWidthAndHeight, m_width, m_height);
    if (!probe) {
        engine::log("KDScribbleNode: cannot measure a target without a render target");
        return -1;
    }
    // newImage() executes the queued drawing before reading back.
    probe->drawNode(sprite);
    engine::Image* image = probe->newImage();
    if (!image) return -1;
    return calcutePixel(image);
}

engine::Sprite* KDScribbleNode::findTarget(const std::string& targetFile, const char* operation) const {
    auto it = m_targets.find(targetFile);
    if (it != m_targets.end()) return it->second;
    engine::log("KDScribbleNode: %s of target \"%s\" that was never added", operation, targetFile.c_str());
    return nullptr;
}

bool KDScribbleNode::useTarget(const std::string& targetFile) {
    engine::Sprite* sprite = findTarget(targetFile, "useTarget");
    if (!sprite) return false;
    m_scribble->setTarget(sprite);
    return true;
}

bool KDScribbleNode::useTarget(const std::string& targetFile, const Vec2& position) {
    engine::Sprite* sprite = findTarget(targetFile, "useTarget");
    if (!sprite) return false;
    // Moves the stored sprite itself, so a later showTarget or useTarget without a position finds
    // it here. The pixel total is not measured again.
    sprite->setPosition(position);
    m_scribble->setTarget(sprite);
    return true;
}

void KDScribbleNode::showTarget(const std::string& targetFile) {
    engine::Sprite* sprite = findTarget(targetFile, "showTarget");
    if (!sprite) return;
    // Draws the complete target without the brush, so the next count includes it.
    m_canvas->drawNode(sprite);
    // Executed at once, like a stamp, so later stamps and read-backs see it in order.
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (renderer) renderer->render();
}

// A silent lookup: an unknown name gives null without the log line that findTarget writes.
engine::Sprite* KDScribbleNode::getTargetSprite(const std::string& targetFile) const {
    auto it = m_targets.find(targetFile);
    return it == m_targets.end() ? nullptr : it->second;
}

// --- painting ---

void KDScribbleNode::paint(const Vec2& point) { m_scribble->paint(nullptr, m_canvas, point); }

void KDScribbleNode::paint(const Vec2& from, const Vec2& to) { m_scribble->paint(nullptr, m_canvas, from, to); }

void KDScribbleNode::paint(const std::vector<Vec2>& points) { m_scribble->paint(nullptr, m_canvas, points); }

// --- coverage ---

int KDScribbleNode::calcutePixel(engine::Image* image) {
    // Takes over the caller's reference, so the image is released on return and must not be used
    // by the caller afterwards.
    const engine::RefPtr<engine::Image> owned = engine::adopt(image);
    if (!image) return 0;
    // Widening before the multiplication keeps the product out of int range limits. The count
    // expects four bytes per pixel.
    return countAndReport(image->getData(), static_cast<size_t>(image->getWidth()) * image->getHeight());
}

int KDScribbleNode::countAndReport(const uint8_t* rgba, size_t pixelCount) const {
    const long count = detail::countColouredPixels(rgba, pixelCount);
    engine::logDetail("texture img count %ld", count);
    engine::logDetail("texture total count %ld", static_cast<long>(m_targetPixelTotal));
    return static_cast<int>(count);
}

int KDScribbleNode::countCanvas() {
    // Counting ignores row order and treats red and blue alike, so the pixels are read as
    // GL keeps them, into a buffer kept between calls: no image copy, no flip, no swap, no
    // fresh pages per call.
    engine::Renderer* renderer = engine::Renderer::getCurrent();
    if (renderer && !renderer->isRendering()) renderer->render();
    if (!engine::readTexturePixels(m_canvas->getTexture(), m_readback, true)) {
        engine::log("KDScribbleNode: cannot read the canvas back");
        return -1;
    }
    return countAndReport(m_readback.data(), m_readback.size() / 4);
}

float KDScribbleNode::paintPercent() {
    const int count = countCanvas();
    // Covers a failed read and a missing or empty target, which also prevents a division by zero.
    if (count < 0 || m_targetPixelTotal <= 0) return 0.0f;
    // With 500 coloured pixels against a total of 2000 this gives 0.25. The value is not capped,
    // so it passes 1 when the canvas holds more coloured pixels than the target.
    return static_cast<float>(static_cast<double>(count) / m_targetPixelTotal);
}

float KDScribbleNode::easePercent() {
    const int count = countCanvas();
    // The fallback is 1, the same answer an empty canvas gives, and stays the complement of
    // paintPercent's 0.
    if (count < 0 || m_targetPixelTotal <= 0) return 1.0f;
    // The share no longer coloured: 500 pixels left of 2000 give 0.75. It goes below 0 when the
    // canvas holds more than the total.
    return static_cast<float>(1.0 - static_cast<double>(count) / m_targetPixelTotal);
}

} // namespace kids
