#include "engine/render/Renderer.h"

#include "engine/render/GLLimits.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/render/GLHelpers.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLStats.h"
#include "engine/render/Texture2D.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
Renderer* g_current = nullptr;
std::vector<Renderer*> g_alive;
uint64_t g_contentGeneration = 0;

// 64-bit FNV-1a over 32-bit words: cheap enough to run over every queued vertex each frame.
constexpr uint64_t kHashSeed = 1469598103934665603ull;
uint64_t mixWords(uint64_t h, const void* data, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, p + i, 4);
        h = (h ^ w) * 1099511628211ull;
    }
    for (size_t i = bytes & ~size_t(3); i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <typename T>
uint64_t mix(uint64_t h, const T& value) {
    // A pointer's own bits are what is hashed for a texture or a program.
    return mixWords(h, &value, sizeof(value)); // NOLINT(bugprone-sizeof-expression)
}

void toMatrix(const AffineTransform& t, float m[16]) {
    const float values[16] = {t.a, t.b, 0, 0, t.c, t.d, 0, 0, 0, 0, 1, 0, t.tx, t.ty, 0, 1};
    std::copy(values, values + 16, m);
}

/// True when the quad lies wholly on the far side of one edge of clip space: it would
/// produce no fragment.
bool outsideClip(const Quad& q, const AffineTransform& worldToClip) {
    const Vec2 c[4] = {worldToClip.apply(q.topLeft.position), worldToClip.apply(q.bottomLeft.position),
                       worldToClip.apply(q.topRight.position), worldToClip.apply(q.bottomRight.position)};
    auto all = [&](auto test) { return test(c[0]) && test(c[1]) && test(c[2]) && test(c[3]); };
    return all([](const Vec2& p) { return p.x < -1.0f; }) || all([](const Vec2& p) { return p.x > 1.0f; }) ||
           all([](const Vec2& p) { return p.y < -1.0f; }) || all([](const Vec2& p) { return p.y > 1.0f; });
}

/// Pixels of the viewport the quad covers: its corners in clip space, cut to the clip
/// square (Sutherland-Hodgman), area by the shoelace formula, scaled to the viewport.
double coveredPixels(const Quad& q, const AffineTransform& worldToClip, const GLint viewport[4]) {
    // Four half-planes cut a quadrilateral into at most eight corners.
    Vec2 poly[8] = {worldToClip.apply(q.topLeft.position), worldToClip.apply(q.bottomLeft.position),
                    worldToClip.apply(q.bottomRight.position), worldToClip.apply(q.topRight.position)};
    size_t n = 4;
    for (int edge = 0; edge < 4 && n > 0; ++edge) {
        const int axis = edge / 2;
        const float side = edge % 2 == 0 ? 1.0f : -1.0f;
        auto value = [axis](const Vec2& p) { return axis == 0 ? p.x : p.y; };
        auto inside = [&](const Vec2& p) { return side * value(p) <= 1.0f; };
        Vec2 out[8];
        size_t m = 0;
        for (size_t i = 0; i < n && m < 8; ++i) {
            const Vec2& a = poly[i];
            const Vec2& b = poly[(i + 1) % n];
            if (inside(a)) out[m++] = a;
            if (inside(a) != inside(b) && m < 8) {
                const float t = (side - value(a)) / (value(b) - value(a));
                out[m++] = Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
            }
        }
        std::copy(out, out + m, poly);
        n = m;
    }
    double twice = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = poly[i];
        const Vec2& b = poly[(i + 1) % n];
        twice += double(a.x) * b.y - double(b.x) * a.y;
    }
    // Clip space is 2 x 2 over the viewport.
    return std::abs(twice) / 2.0 * (viewport[2] / 2.0) * (viewport[3] / 2.0);
}

// --- pixels hidden under opaque pictures ---
// An opaque texel drawn with the standard blending replaces what is below it exactly, so what
// earlier quads of the same target put there is drawn for nothing: the background under the
// desk, a scene under an opaque panel. Only whole window pixels are taken away, so each pixel
// keeps the colour it would have had.

/// An axis-aligned rectangle of window pixels, x0 <= x < x1, y0 <= y < y1.
struct PixelBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
};

Vec2 toWindow(const AffineTransform& worldToClip, const GLint viewport[4], const Vec2& p) {
    const Vec2 c = worldToClip.apply(p);
    return Vec2(float(viewport[0]) + (c.x + 1.0f) * 0.5f * float(viewport[2]),
                float(viewport[1]) + (c.y + 1.0f) * 0.5f * float(viewport[3]));
}

bool near(float a, float b) { return std::abs(a - b) <= 1e-3f; }

/// A quad's corners in the window, when it is a rectangle there whose sides follow the axes
/// and whose corners' texture coordinates and colours change evenly across it (so any part of
/// it can be drawn on its own with the same result). Else false.
struct WindowQuad {
    Vec2 tl, bl, tr, br;
};
bool asWindowRectangle(const Quad& q, const AffineTransform& worldToClip, const GLint viewport[4], WindowQuad& out) {
    out = {toWindow(worldToClip, viewport, q.topLeft.position), toWindow(worldToClip, viewport, q.bottomLeft.position),
           toWindow(worldToClip, viewport, q.topRight.position),
           toWindow(worldToClip, viewport, q.bottomRight.position)};
    if (!near(out.tl.x, out.bl.x) || !near(out.tr.x, out.br.x) || !near(out.tl.y, out.tr.y) ||
        !near(out.bl.y, out.br.y) || near(out.tl.x, out.tr.x) || near(out.tl.y, out.bl.y))
        return false;
    auto even = [](float tl, float tr, float bl, float br) { return std::abs((tr - tl) - (br - bl)) <= 1e-6f; };
    const Vertex &a = q.topLeft, &b = q.topRight, &c = q.bottomLeft, &d = q.bottomRight;
    return even(a.u, b.u, c.u, d.u) && even(a.v, b.v, c.v, d.v) && a.color == b.color && a.color == c.color &&
           a.color == d.color;
}

/// Window pixels the quad paints fully opaque: its texture's opaque box less one texel all
/// round (smooth sampling reads the neighbours), mapped to the window, then only the pixels
/// whose centres fall inside.
bool opaquePixels(const Quad& q, const Texture2D& texture, const WindowQuad& w, PixelBox& out) {
    const Rect& box = texture.getOpaqueBox();
    const Rect& stored = texture.getStoredRect();
    if (box.size.width < 3 || box.size.height < 3 || stored.size.width <= 0 || stored.size.height <= 0) return false;
    // u follows x along the top edge, v follows y along the left edge (no quarter turns).
    if (q.topLeft.u != q.bottomLeft.u || q.topLeft.v != q.topRight.v) return false;
    const float u0 = (box.getMinX() + 1) / stored.size.width, u1 = (box.getMaxX() - 1) / stored.size.width;
    const float v0 = (box.getMinY() + 1) / stored.size.height, v1 = (box.getMaxY() - 1) / stored.size.height;
    auto along = [](float from, float to, float a, float b, float value) {
        return a + (value - from) / (to - from) * (b - a);
    };
    const float uL = q.topLeft.u, uR = q.topRight.u, vT = q.topLeft.v, vB = q.bottomLeft.v;
    const float uMin = std::max(std::min(u0, u1), std::min(uL, uR)),
                uMax = std::min(std::max(u0, u1), std::max(uL, uR));
    const float vMin = std::max(std::min(v0, v1), std::min(vT, vB)),
                vMax = std::min(std::max(v0, v1), std::max(vT, vB));
    if (uMin >= uMax || vMin >= vMax) return false;
    const float xa = along(uL, uR, w.tl.x, w.tr.x, uMin), xb = along(uL, uR, w.tl.x, w.tr.x, uMax);
    const float ya = along(vT, vB, w.tl.y, w.bl.y, vMin), yb = along(vT, vB, w.tl.y, w.bl.y, vMax);
    out.x0 = std::ceil(std::min(xa, xb) - 0.5f);
    out.x1 = std::floor(std::max(xa, xb) - 0.5f) + 1.0f;
    out.y0 = std::ceil(std::min(ya, yb) - 0.5f);
    out.y1 = std::floor(std::max(ya, yb) - 0.5f) + 1.0f;
    return out.area() > 0;
}

/// True when smooth sampling of the quad reads each pixel's colour from one texel alone: an
/// axis-aligned rectangle of whole window pixels mapping one texel onto one pixel (mirrored or
/// not), texel edges on pixel edges. Every pixel centre then falls on a texel centre, where
/// linear filtering weighs the neighbours by zero: nearest sampling gives the same pixels with
/// one texel read instead of four, which a software rasteriser feels.
bool samplesTexelPerPixel(const Quad& q, const Texture2D& texture, const AffineTransform& worldToClip,
                          const GLint viewport[4]) {
    WindowQuad w;
    if (!asWindowRectangle(q, worldToClip, viewport, w)) return false;
    if (q.topLeft.u != q.bottomLeft.u || q.topLeft.v != q.topRight.v) return false; // no quarter turns
    const float texelsWide = texture.getStoredRect().size.width, texelsHigh = texture.getStoredRect().size.height;
    // Far below the 1/256 of a texel at which an 8-bit filter weight would show.
    constexpr float kSlack = 1.0f / 1024.0f;
    auto whole = [](float value) { return std::abs(value - std::round(value)) <= kSlack; };
    auto oneToOne = [&](float p0, float p1, float t0, float t1, float texels) {
        return whole(p0) && whole(t0 * texels) && std::abs(std::abs(p1 - p0) - std::abs(t1 - t0) * texels) <= kSlack;
    };
    return oneToOne(w.tl.x, w.tr.x, q.topLeft.u, q.topRight.u, texelsWide) &&
           oneToOne(w.tl.y, w.bl.y, q.topLeft.v, q.bottomLeft.v, texelsHigh);
}

/// Both filters of the bound texture.
void setSampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

/// The parts of `from` outside `hole`: at most four boxes.
void subtract(const PixelBox& from, const PixelBox& hole, std::vector<PixelBox>& out) {
    if (hole.x1 <= from.x0 || hole.x0 >= from.x1 || hole.y1 <= from.y0 || hole.y0 >= from.y1) {
        out.push_back(from);
        return;
    }
    const float y0 = std::max(from.y0, hole.y0), y1 = std::min(from.y1, hole.y1);
    if (from.y0 < y0) out.push_back({from.x0, from.y0, from.x1, y0});
    if (y1 < from.y1) out.push_back({from.x0, y1, from.x1, from.y1});
    if (from.x0 < hole.x0) out.push_back({from.x0, y0, hole.x0, y1});
    if (hole.x1 < from.x1) out.push_back({hole.x1, y0, from.x1, y1});
}

/// The part of the quad over the window box, its corners and their values taken evenly
/// across the quad (the window is an even map of the world, so positions are too).
Quad partOf(const Quad& q, const WindowQuad& w, const PixelBox& part) {
    auto s = [&](float x) { return (x - w.tl.x) / (w.tr.x - w.tl.x); };
    auto t = [&](float y) { return (y - w.tl.y) / (w.bl.y - w.tl.y); };
    const float s0 = std::min(s(part.x0), s(part.x1)), s1 = std::max(s(part.x0), s(part.x1));
    const float t0 = std::min(t(part.y0), t(part.y1)), t1 = std::max(t(part.y0), t(part.y1));
    // Between two corners, the ends themselves at 0 and 1: the quad's own edges stay where they were.
    auto lerp = [](auto a, auto b, float f) { return f == 0.0f ? a : f == 1.0f ? b : a + (b - a) * f; };
    auto at = [&](float si, float ti) {
        Vertex v = q.topLeft;
        v.position = lerp(lerp(q.topLeft.position, q.topRight.position, si),
                          lerp(q.bottomLeft.position, q.bottomRight.position, si), ti);
        v.u = lerp(lerp(q.topLeft.u, q.topRight.u, si), lerp(q.bottomLeft.u, q.bottomRight.u, si), ti);
        v.v = lerp(lerp(q.topLeft.v, q.topRight.v, si), lerp(q.bottomLeft.v, q.bottomRight.v, si), ti);
        return v;
    };
    return Quad{at(s0, t0), at(s0, t1), at(s1, t0), at(s1, t1)};
}

/// Window pixels made opaque by one quad, with where it stands in the queue.
struct Cover {
    size_t stretch; ///< callbacks of the frame's own target before it
    size_t command; ///< its command
    size_t quad;    ///< its quad
    PixelBox box;
};

constexpr float kWorthCutting = 1024.0f; // window pixels: smaller savings cost more than they save
// The part of the frame a picture's opaque inside must cover to be worth a draw call of its own
// without blending: below that (a shelf's icons), the extra call and state change cost a
// software rasteriser about what they save. Measured on the spa pages at 640x960.
constexpr double kWorthUnblending = 1.0 / 40.0;

bool replacesWhatIsBelow(const BlendFunc& blend) {
    return (blend.src == blend::kOne || blend.src == blend::kSrcAlpha) &&
           (blend.dst == blend::kOneMinusSrcAlpha || blend.dst == blend::kZero);
}
} // namespace

namespace detail {

struct Command {
    enum class Type { Quads, Callback, PushTarget, PopTarget } type = Type::Quads;
    RefPtr<Texture2D> texture; // kept while queued
    RefPtr<GLProgram> program;
    BlendFunc blend;
    size_t firstQuad = 0;
    size_t quadCount = 0;
    std::function<void()> callback;
    uint32_t fbo = 0;
    int width = 0, height = 0;
    AffineTransform projection;
};

struct TargetFrame {
    GLint fbo = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    AffineTransform projection;
    bool scissorEnabled = false;
    Rect scissorRect;
};

struct RendererState {
    AffineTransform projection; // set by setProjection: the frame's
    struct QueuedTarget {
        AffineTransform projection;
        float minX = 1, minY = 1, maxX = -1, maxY = -1; ///< clip-space bounds of what was queued for it
        void cover(const Vec2& p) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    };
    std::vector<QueuedTarget> queuedTargets; // the targets begun while queueing
    AffineTransform execProjection;          // in force while commands execute
    std::vector<Command> commands;
    std::vector<Quad> quads;
    std::vector<TargetFrame> targets;
    bool rendering = false;
    bool scissorEnabled = false;
    Rect scissorRect;
    GLint viewport[4] = {0, 0, 1, 1};
    GLuint vbo = 0;
    GLuint ibo = 0;
    RefPtr<Texture2D> white;
    int drawCalls = 0, drawnQuads = 0;
    int lastDrawCalls = 0, lastQuads = 0;
    double filled = 0.0, lastFilled = 0.0;             // pixels blended, in every target
    double opaqueFilled = 0.0, lastOpaqueFilled = 0.0; // pixels written unblended, in every target
    double framePixels = 1.0, lastFramePixels = 1.0;
    uint64_t signature = kHashSeed; // of what is queued
    bool volatileQueued = false;
    // Kept between frames for dropHiddenPixels, so a frame allocates nothing there.
    std::vector<Quad> spareQuads;
    std::vector<Command> spareCommands;
    std::vector<size_t> commandSources; // for each new command, the queued command it came from
    std::vector<Cover> covers;
    std::vector<const PixelBox*> coverOrder;
    std::vector<PixelBox> pieces, nextPieces;
};

} // namespace detail

using detail::Command;

Renderer::Renderer() : m_state(std::make_unique<detail::RendererState>()) {
    // Made once a context is current: the pictures loaded from now on are held to its limits.
    GLLimits::queryCurrentContext();
    auto& s = *m_state;
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ibo);
    detail::countGLObjects(0, 2, 0, 0);
    std::vector<GLushort> indices(static_cast<size_t>(kMaxQuadsPerBatch) * 6);
    for (int q = 0; q < kMaxQuadsPerBatch; ++q) {
        const GLushort base = static_cast<GLushort>(q * 4);
        // Corner order of Quad: top-left, bottom-left, top-right, bottom-right.
        const GLushort tri[6] = {base,
                                 static_cast<GLushort>(base + 1),
                                 static_cast<GLushort>(base + 2),
                                 static_cast<GLushort>(base + 3),
                                 static_cast<GLushort>(base + 2),
                                 static_cast<GLushort>(base + 1)};
        std::copy(tri, tri + 6, &indices[static_cast<size_t>(q) * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Quad)) * kMaxQuadsPerBatch, nullptr, GL_STREAM_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    s.white = adopt(new Texture2D());
    s.white->initWithData(white, 1, 1, true);
    g_alive.push_back(this);
    g_current = this;
}

Renderer::~Renderer() {
    auto& s = *m_state;
    glDeleteBuffers(1, &s.vbo);
    glDeleteBuffers(1, &s.ibo);
    detail::countGLObjects(0, -2, 0, 0);
    g_alive.erase(std::remove(g_alive.begin(), g_alive.end(), this), g_alive.end());
    if (g_current == this) g_current = g_alive.empty() ? nullptr : g_alive.back();
}

Renderer* Renderer::getCurrent() { return g_current; }

void Renderer::setProjection(const AffineTransform& worldToClip) { m_state->projection = worldToClip; }
const AffineTransform& Renderer::getProjection() const { return m_state->projection; }

void Renderer::clear(const Color4F& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

bool Renderer::isRendering() const { return m_state->rendering; }

void Renderer::addQuad(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad& quad) {
    addQuads(texture, program, blend, &quad, 1);
}

void Renderer::addQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads,
                        size_t count) {
    if (!quads || count == 0) return;
    auto& s = *m_state;
    // Quads wholly off the target are dropped here: they would draw nothing.
    const AffineTransform& projection = s.queuedTargets.empty() ? s.projection : s.queuedTargets.back().projection;
    const size_t before = s.quads.size();
    for (size_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        if (outsideClip(q, projection)) continue;
        s.quads.push_back(q);
        if (s.queuedTargets.empty()) continue;
        for (const Vertex* v : {&q.topLeft, &q.bottomLeft, &q.topRight, &q.bottomRight})
            s.queuedTargets.back().cover(projection.apply(v->position));
    }
    count = s.quads.size() - before;
    if (count == 0) return;
    Command c;
    c.type = Command::Type::Quads;
    c.texture = texture;
    c.program = program;
    c.blend = blend;
    c.firstQuad = before;
    c.quadCount = count;
    s.signature = mix(s.signature, texture);
    s.signature = mix(s.signature, texture ? texture->getName() : 0u);
    s.signature = mix(s.signature, program);
    s.signature = mix(s.signature, blend.src);
    s.signature = mix(s.signature, blend.dst);
    s.signature = mixWords(s.signature, &s.quads[before], count * sizeof(Quad));
    s.commands.push_back(std::move(c));
}

namespace {
void queueCallback(detail::RendererState& s, std::function<void()> fn, uint64_t signature) {
    Command c;
    c.type = Command::Type::Callback;
    c.callback = std::move(fn);
    s.signature = mix(s.signature, signature);
    s.commands.push_back(std::move(c));
}

// A callback may draw anywhere in the target it runs in.
void coverWholeTarget(detail::RendererState& s) {
    if (s.queuedTargets.empty()) return;
    s.queuedTargets.back().cover(Vec2(-1, -1));
    s.queuedTargets.back().cover(Vec2(1, 1));
}
} // namespace

void Renderer::addCallback(std::function<void()> fn) {
    if (!fn) return;
    m_state->volatileQueued = true;
    addCallback(std::move(fn), 0);
}

void Renderer::addCallback(std::function<void()> fn, uint64_t signature) {
    if (!fn) return;
    coverWholeTarget(*m_state);
    queueCallback(*m_state, std::move(fn), signature);
}

void Renderer::pushTarget(uint32_t fbo, int pixelWidth, int pixelHeight, const AffineTransform& worldToClip) {
    Command c;
    c.type = Command::Type::PushTarget;
    c.fbo = fbo;
    c.width = pixelWidth;
    c.height = pixelHeight;
    c.projection = worldToClip;
    m_state->volatileQueued = true;
    m_state->commands.push_back(std::move(c));
    detail::RendererState::QueuedTarget target;
    target.projection = worldToClip;
    m_state->queuedTargets.push_back(target);
}

Rect Renderer::popTarget() {
    Rect bounds;
    if (!m_state->queuedTargets.empty()) {
        const auto& t = m_state->queuedTargets.back();
        if (t.maxX >= t.minX && t.maxY >= t.minY) bounds = Rect(t.minX, t.minY, t.maxX - t.minX, t.maxY - t.minY);
        m_state->queuedTargets.pop_back();
    }
    Command c;
    c.type = Command::Type::PopTarget;
    m_state->commands.push_back(std::move(c));
    return bounds;
}

void Renderer::addClear(const Color4F& color) {
    // Clearing to transparent black draws nothing that could show.
    if (color.r != 0 || color.g != 0 || color.b != 0 || color.a != 0) coverWholeTarget(*m_state);
    queueCallback(
        *m_state,
        [color] {
            const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
            glDisable(GL_SCISSOR_TEST);
            glClearColor(color.r, color.g, color.b, color.a);
            glClear(GL_COLOR_BUFFER_BIT);
            if (scissor) glEnable(GL_SCISSOR_TEST);
        },
        mix(mix(mix(mix(kHashSeed, color.r), color.g), color.b), color.a));
}

size_t Renderer::getQueuedCommandCount() const { return m_state->commands.size(); }

namespace {

/// Points the three vertex attributes at the renderer's vertex buffer (bound by the caller).
void pointAttributes() {
    glVertexAttribPointer(attribute::kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(attribute::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(attribute::kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
}

} // namespace

void Renderer::render() {
    auto& s = *m_state;
    // A callback that asks for an immediate render is already inside one: its commands run in this loop.
    if (s.rendering) return;
    beginRender();
    dropHiddenPixels();
    const bool scissorAtStart = s.scissorEnabled;
    const Rect scissorRectAtStart = s.scissorRect;
    size_t i = 0;
    while (i < s.commands.size()) {
        Command& command = s.commands[i];
        switch (command.type) {
        case Command::Type::Quads: i = drawQuadRun(i); continue;
        case Command::Type::Callback: runCallback(command); break;
        case Command::Type::PushTarget: enterTarget(command); break;
        case Command::Type::PopTarget: leaveTarget(); break;
        }
        ++i;
    }
    endRender(scissorAtStart, scissorRectAtStart);
}

void Renderer::beginRender() {
    auto& s = *m_state;
    s.rendering = true;
    s.drawCalls = 0;
    s.drawnQuads = 0;
    s.filled = 0.0;
    s.opaqueFilled = 0.0;
    s.execProjection = s.projection;
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    s.framePixels = std::max(1.0, double(s.viewport[2]) * s.viewport[3]);
    s.scissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
    if (!s.scissorEnabled) s.scissorRect = Rect();

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glEnableVertexAttribArray(attribute::kPosition);
    glEnableVertexAttribArray(attribute::kColor);
    glEnableVertexAttribArray(attribute::kTexCoord);
    pointAttributes();
}

void Renderer::dropHiddenPixels() {
    auto& s = *m_state;
    auto& covers = s.covers;
    // Every cover of the frame's own target, in drawing order, each with its stretch: the
    // number of that target's callbacks before it.
    covers.clear();
    int depth = 0;
    size_t stretch = 0;
    for (size_t i = 0; i < s.commands.size(); ++i) {
        const Command& c = s.commands[i];
        if (c.type == Command::Type::PushTarget) ++depth;
        if (c.type == Command::Type::PopTarget) --depth;
        if (depth == 0 && c.type == Command::Type::Callback) ++stretch;
        if (depth != 0 || c.type != Command::Type::Quads || !c.texture || c.program ||
            !replacesWhatIsBelow(blend::isValidFactor(c.blend.src) ? c.blend : BlendFunc::alphaPremultiplied()))
            continue;
        for (size_t k = c.firstQuad; k < c.firstQuad + c.quadCount; ++k) {
            const Quad& q = s.quads[k];
            WindowQuad w;
            PixelBox box;
            if (q.topLeft.color.a == 255 && asWindowRectangle(q, s.execProjection, s.viewport, w) &&
                opaquePixels(q, *c.texture, w, box) && box.area() >= kWorthCutting)
                covers.push_back({stretch, i, k, box});
        }
    }
    if (covers.empty()) return;

    std::vector<Quad>& quads = s.spareQuads;
    std::vector<Command>& commands = s.spareCommands;
    quads.clear();
    commands.clear();
    // Appends a quad of source command `from`, extending the last command when it is of the
    // same source and drawn the same way (blended, or replacing the destination).
    auto emit = [&](const Command& from, size_t source, const Quad& q, bool opaque) {
        const BlendFunc blend = opaque ? BlendFunc::disable() : from.blend;
        if (commands.empty() || s.commandSources.back() != source || commands.back().blend != blend) {
            Command c;
            c.type = Command::Type::Quads;
            c.texture = from.texture;
            c.program = from.program;
            c.blend = blend;
            c.firstQuad = quads.size();
            commands.push_back(std::move(c));
            s.commandSources.push_back(source);
        }
        quads.push_back(q);
        ++commands.back().quadCount;
    };
    s.commandSources.clear();
    depth = 0;
    stretch = 0;
    auto stretchEnd = std::find_if(covers.begin(), covers.end(), [](const Cover& c) { return c.stretch > 0; });
    auto stretchBegin = covers.begin();
    for (size_t i = 0; i < s.commands.size(); ++i) {
        Command& c = s.commands[i];
        if (c.type == Command::Type::PushTarget) ++depth;
        if (c.type == Command::Type::PopTarget) --depth;
        if (depth == 0 && c.type == Command::Type::Callback) {
            ++stretch;
            stretchBegin = stretchEnd;
            stretchEnd =
                std::find_if(stretchBegin, covers.end(), [&](const Cover& cover) { return cover.stretch > stretch; });
        }
        if (c.type != Command::Type::Quads) {
            commands.push_back(std::move(c));
            s.commandSources.push_back(i);
            continue;
        }
        for (size_t k = c.firstQuad; k < c.firstQuad + c.quadCount; ++k) {
            const Quad& q = s.quads[k];
            // The boxes of this stretch drawn after this quad, and the quad's own when it has one.
            auto later = std::find_if(stretchBegin, stretchEnd, [&](const Cover& cover) {
                return cover.command > i || (cover.command == i && cover.quad > k);
            });
            const Cover* own =
                later != stretchBegin && (later - 1)->command == i && (later - 1)->quad == k ? &*(later - 1) : nullptr;
            if (depth != 0 || (later == stretchEnd && !own)) {
                emit(c, i, q, false);
                continue;
            }
            WindowQuad w;
            if (!asWindowRectangle(q, s.execProjection, s.viewport, w)) {
                // Not cut, but dropped when one box hides all of it.
                const Vec2 corners[4] = {w.tl, w.bl, w.tr, w.br};
                const bool hidden = std::any_of(later, stretchEnd, [&](const Cover& cover) {
                    return std::all_of(corners, corners + 4, [&](const Vec2& p) {
                        return p.x >= cover.box.x0 && p.x <= cover.box.x1 && p.y >= cover.box.y0 && p.y <= cover.box.y1;
                    });
                });
                if (!hidden) emit(c, i, q, false);
                continue;
            }
            const PixelBox whole{std::min(w.tl.x, w.tr.x), std::min(w.tl.y, w.bl.y), std::max(w.tl.x, w.tr.x),
                                 std::max(w.tl.y, w.bl.y)};
            // The boxes over this quad, the largest first: the pieces are few, and the big
            // covers save the most.
            auto& byArea = s.coverOrder;
            byArea.clear();
            for (auto cover = later; cover != stretchEnd; ++cover)
                if (cover->box.x0 < whole.x1 && cover->box.x1 > whole.x0 && cover->box.y0 < whole.y1 &&
                    cover->box.y1 > whole.y0)
                    byArea.push_back(&cover->box);
            std::sort(byArea.begin(), byArea.end(),
                      [](const PixelBox* a, const PixelBox* b) { return a->area() > b->area(); });
            auto& pieces = s.pieces;
            auto& next = s.nextPieces;
            pieces.assign(1, whole);
            float area = whole.area();
            for (const PixelBox* box : byArea) {
                next.clear();
                float kept = 0;
                for (const PixelBox& piece : pieces) subtract(piece, *box, next);
                for (const PixelBox& piece : next) kept += piece.area();
                // A few pieces at most, and only for a saving worth the extra quads.
                if (next.size() > 12 || area - kept < kWorthCutting) continue;
                pieces.swap(next);
                area = kept;
            }
            const bool blends = c.blend != BlendFunc::disable();
            if (!own || !blends || own->box.area() < kWorthUnblending * s.framePixels) {
                if (pieces.size() == 1 && area == whole.area()) {
                    emit(c, i, q, false);
                } else {
                    for (const PixelBox& piece : pieces) emit(c, i, partOf(q, w, piece), false);
                }
                continue;
            }
            // What is left of a picture with an opaque box: the box's pixels replace the
            // destination unblended (the rasteriser's cheap path), the rest is blended. Its own
            // pieces do not overlap, so the kind drawn last before goes first and joins that run.
            next.clear();
            for (const PixelBox& piece : pieces) subtract(piece, own->box, next);
            auto drawOpaque = [&] {
                for (const PixelBox& piece : pieces) {
                    const PixelBox inside{std::max(piece.x0, own->box.x0), std::max(piece.y0, own->box.y0),
                                          std::min(piece.x1, own->box.x1), std::min(piece.y1, own->box.y1)};
                    if (inside.x0 < inside.x1 && inside.y0 < inside.y1) emit(c, i, partOf(q, w, inside), true);
                }
            };
            const bool opaqueFirst =
                !commands.empty() && s.commandSources.back() == i && commands.back().blend == BlendFunc::disable();
            if (opaqueFirst) drawOpaque();
            for (const PixelBox& piece : next) emit(c, i, partOf(q, w, piece), false);
            if (!opaqueFirst) drawOpaque();
        }
        // The source's references now live in the commands made from it.
        c.texture = nullptr;
        c.program = nullptr;
    }
    // The old lists stay as the spares for the next frame, their memory kept.
    s.quads.swap(quads);
    s.commands.swap(commands);
    commands.clear();
}

size_t Renderer::drawQuadRun(size_t firstIndex) {
    auto& s = *m_state;
    const Command& first = s.commands[firstIndex];
    size_t end = firstIndex + 1;
    size_t quadCount = first.quadCount;
    while (end < s.commands.size()) {
        const Command& c = s.commands[end];
        if (c.type != Command::Type::Quads || c.texture != first.texture || c.program != first.program ||
            c.blend != first.blend)
            break;
        quadCount += c.quadCount;
        ++end;
    }
    GLProgram* program = first.program ? first.program.get()
                                       : GLProgramCache::getInstance().getGLProgram(stockshader::kPositionTextureColor);
    if (!program) return end;
    Texture2D* texture = first.texture ? first.texture.get() : s.white.get();
    float projection[16];
    toMatrix(s.execProjection, projection);
    program->use(projection);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    // The stock program samples each pixel once at its centre; other programs may read around it.
    const bool sharpened =
        texture->isAntiAliased() && first.texture && !first.program &&
        std::all_of(s.quads.begin() + long(first.firstQuad), s.quads.begin() + long(first.firstQuad + quadCount),
                    [&](const Quad& q) { return samplesTexelPerPixel(q, *texture, s.execProjection, s.viewport); });
    if (sharpened) setSampling(GL_NEAREST);
    const uint32_t src = blend::isValidFactor(first.blend.src) ? first.blend.src : blend::kOne;
    const uint32_t dst = blend::isValidFactor(first.blend.dst) ? first.blend.dst : blend::kOneMinusSrcAlpha;
    // (one, zero) replaces the destination: the same without reading it back.
    const bool blending = BlendFunc(src, dst) != BlendFunc::disable();
    if (!blending) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(src, dst);
    }
    // Counted apart: blending reads the destination back, a software rasteriser's dearer path.
    double& filled = blending ? s.filled : s.opaqueFilled;
    for (size_t k = 0; k < quadCount; ++k)
        filled += coveredPixels(s.quads[first.firstQuad + k], s.execProjection, s.viewport);
    for (size_t done = 0; done < quadCount;) {
        const size_t n = std::min(quadCount - done, static_cast<size_t>(kMaxQuadsPerBatch));
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(Quad)),
                        &s.quads[first.firstQuad + done]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
        ++s.drawCalls;
        s.drawnQuads += static_cast<int>(n);
        done += n;
    }
    if (sharpened) setSampling(GL_LINEAR);
    return end;
}

void Renderer::runCallback(Command& command) {
    auto& s = *m_state;
    // Move it out: the callback may queue more commands and reallocate the vector.
    std::function<void()> fn = std::move(command.callback);
    fn();
    // Callbacks may touch any GL state; put back what the batches rely on.
    glEnable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    pointAttributes();
}

void Renderer::enterTarget(const Command& command) {
    auto& s = *m_state;
    detail::TargetFrame frame;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame.fbo);
    std::copy(s.viewport, s.viewport + 4, frame.viewport);
    frame.projection = s.execProjection;
    frame.scissorEnabled = s.scissorEnabled;
    frame.scissorRect = s.scissorRect;
    s.targets.push_back(frame);
    glBindFramebuffer(GL_FRAMEBUFFER, command.fbo);
    s.viewport[0] = s.viewport[1] = 0;
    s.viewport[2] = command.width;
    s.viewport[3] = command.height;
    glViewport(0, 0, command.width, command.height);
    s.execProjection = command.projection;
    glDisable(GL_SCISSOR_TEST);
    s.scissorEnabled = false;
    s.scissorRect = Rect();
}

void Renderer::leaveTarget() {
    auto& s = *m_state;
    if (s.targets.empty()) {
        log("Renderer: render target end without begin");
        return;
    }
    const detail::TargetFrame frame = s.targets.back();
    s.targets.pop_back();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.fbo));
    std::copy(frame.viewport, frame.viewport + 4, s.viewport);
    glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
    s.execProjection = frame.projection;
    if (frame.scissorEnabled) setScissorRect(frame.scissorRect);
    else disableScissor();
}

void Renderer::endRender(bool scissorAtStart, const Rect& scissorRectAtStart) {
    auto& s = *m_state;
    // A begin without its end must not leave the next frame drawing into a render target.
    while (!s.targets.empty()) {
        const detail::TargetFrame frame = s.targets.back();
        s.targets.pop_back();
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.fbo));
        glViewport(frame.viewport[0], frame.viewport[1], frame.viewport[2], frame.viewport[3]);
        std::copy(frame.viewport, frame.viewport + 4, s.viewport);
        s.execProjection = frame.projection;
        if (s.targets.empty()) log("Renderer: render target begin without end");
    }
    // Nor may a clip that was never undone cut into the next frame.
    if (scissorAtStart) setScissorRect(scissorRectAtStart);
    else if (s.scissorEnabled) disableScissor();
    if (!s.commands.empty()) ++g_contentGeneration;
    discardQueue();
    s.lastDrawCalls = s.drawCalls;
    s.lastQuads = s.drawnQuads;
    s.lastFilled = s.filled;
    s.lastOpaqueFilled = s.opaqueFilled;
    s.lastFramePixels = s.framePixels;
    s.rendering = false;
}

bool Renderer::isScissorEnabled() const { return m_state->scissorEnabled; }

Rect Renderer::getScissorRect() const { return m_state->scissorEnabled ? m_state->scissorRect : Rect(); }

void Renderer::setScissorRect(const Rect& worldRect) {
    auto& s = *m_state;
    const AffineTransform& p = s.execProjection;
    // World corners to window pixels through the projection and the viewport.
    const Vec2 a = p.apply(worldRect.origin);
    const Vec2 b = p.apply(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    auto toPixelX = [&](float clip) { return s.viewport[0] + (clip + 1.0f) * 0.5f * s.viewport[2]; };
    auto toPixelY = [&](float clip) { return s.viewport[1] + (clip + 1.0f) * 0.5f * s.viewport[3]; };
    const float x0 = toPixelX(std::min(a.x, b.x)), x1 = toPixelX(std::max(a.x, b.x));
    const float y0 = toPixelY(std::min(a.y, b.y)), y1 = toPixelY(std::max(a.y, b.y));
    const GLint ix = static_cast<GLint>(std::lround(x0)), iy = static_cast<GLint>(std::lround(y0));
    const GLsizei w = std::max(0L, std::lround(x1) - ix), h = std::max(0L, std::lround(y1) - iy);
    glEnable(GL_SCISSOR_TEST);
    glScissor(ix, iy, w, h);
    s.scissorEnabled = true;
    s.scissorRect = worldRect;
}

void Renderer::disableScissor() {
    glDisable(GL_SCISSOR_TEST);
    m_state->scissorEnabled = false;
    m_state->scissorRect = Rect();
}

uint64_t Renderer::getQueueSignature() const {
    GLint fbo = 0, viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, viewport);
    uint64_t h = mix(m_state->signature, fbo);
    h = mix(h, viewport);
    return mix(h, m_state->projection);
}

bool Renderer::isQueueVolatile() const { return m_state->volatileQueued; }

void Renderer::discardQueue() {
    auto& s = *m_state;
    s.commands.clear();
    s.quads.clear();
    s.queuedTargets.clear();
    s.signature = kHashSeed;
    s.volatileQueued = false;
}

uint64_t Renderer::hashBytes(const void* data, size_t bytes) { return mixWords(kHashSeed, data, bytes); }

uint64_t Renderer::getContentGeneration() { return g_contentGeneration; }
void Renderer::noteContentChange() { ++g_contentGeneration; }

int Renderer::getDrawCallsLastRender() const { return m_state->lastDrawCalls; }
int Renderer::getQuadsLastRender() const { return m_state->lastQuads; }
double Renderer::getFillLastRender() const { return m_state->lastFilled / m_state->lastFramePixels; }
double Renderer::getOpaqueFillLastRender() const { return m_state->lastOpaqueFilled / m_state->lastFramePixels; }

} // namespace engine
