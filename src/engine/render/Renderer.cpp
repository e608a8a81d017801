#include "engine/render/Renderer.h"

#include "engine/render/GLLimits.h"

#include "engine/base/Log.h"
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
    return mixWords(h, &value, sizeof(value));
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
} // namespace

namespace detail {

struct Command {
    enum class Type { Quads, Callback, PushTarget, PopTarget } type = Type::Quads;
    Texture2D* texture = nullptr; // retained while queued
    GLProgram* program = nullptr; // retained while queued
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
    AffineTransform projection;      // set by setProjection: the frame's
    struct QueuedTarget {
        AffineTransform projection;
        float minX = 1, minY = 1, maxX = -1, maxY = -1; ///< clip-space bounds of what was queued for it
        void cover(const Vec2& p) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    };
    std::vector<QueuedTarget> queuedTargets; // the targets begun while queueing
    AffineTransform execProjection;  // in force while commands execute
    std::vector<Command> commands;
    std::vector<Quad> quads;
    std::vector<TargetFrame> targets;
    bool rendering = false;
    bool scissorEnabled = false;
    Rect scissorRect;
    GLint viewport[4] = {0, 0, 1, 1};
    GLuint vbo = 0;
    GLuint ibo = 0;
    Texture2D* white = nullptr;
    int drawCalls = 0, drawnQuads = 0;
    int lastDrawCalls = 0, lastQuads = 0;
    double filled = 0.0, lastFilled = 0.0; // pixels blended, in every target
    double framePixels = 1.0, lastFramePixels = 1.0;
    uint64_t signature = kHashSeed; // of what is queued
    bool volatileQueued = false;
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
        const GLushort tri[6] = {base, static_cast<GLushort>(base + 1), static_cast<GLushort>(base + 2),
                                 static_cast<GLushort>(base + 3), static_cast<GLushort>(base + 2),
                                 static_cast<GLushort>(base + 1)};
        std::copy(tri, tri + 6, &indices[static_cast<size_t>(q) * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(Quad)) * kMaxQuadsPerBatch, nullptr, GL_STREAM_DRAW);
    const uint8_t white[4] = {255, 255, 255, 255};
    s.white = new Texture2D();
    s.white->initWithData(white, 1, 1, true);
    g_alive.push_back(this);
    g_current = this;
}

Renderer::~Renderer() {
    auto& s = *m_state;
    for (Command& c : s.commands) {
        if (c.texture) c.texture->release();
        if (c.program) c.program->release();
    }
    s.white->release();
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
    if (texture) texture->retain();
    if (program) program->retain();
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

void Renderer::render() {
    auto& s = *m_state;
    // A callback that asks for an immediate render is already inside one: its commands run in this loop.
    if (s.rendering) return;
    s.rendering = true;
    s.drawCalls = 0;
    s.drawnQuads = 0;
    s.filled = 0.0;
    s.execProjection = s.projection;
    glGetIntegerv(GL_VIEWPORT, s.viewport);
    s.framePixels = std::max(1.0, double(s.viewport[2]) * s.viewport[3]);
    s.scissorEnabled = glIsEnabled(GL_SCISSOR_TEST);
    if (!s.scissorEnabled) s.scissorRect = Rect();
    const bool scissorAtStart = s.scissorEnabled;
    const Rect scissorRectAtStart = s.scissorRect;

    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));

    GLProgram* stock = GLProgramCache::getInstance().getGLProgram(stockshader::kPositionTextureColor);
    size_t i = 0;
    while (i < s.commands.size()) {
        Command& first = s.commands[i];
        if (first.type == Command::Type::Quads) {
            // Gather the run of quads that share texture, program and blend.
            size_t j = i + 1;
            size_t quadCount = first.quadCount;
            while (j < s.commands.size()) {
                const Command& c = s.commands[j];
                if (c.type != Command::Type::Quads || c.texture != first.texture || c.program != first.program ||
                    c.blend != first.blend)
                    break;
                quadCount += c.quadCount;
                ++j;
            }
            GLProgram* program = first.program ? first.program : stock;
            Texture2D* texture = first.texture ? first.texture : s.white;
            const size_t startQuad = first.firstQuad;
            if (program) {
                float projection[16];
                toMatrix(s.execProjection, projection);
                program->use(projection);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, texture->getName());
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
                // Blending reads the destination back: what the rasteriser's time follows.
                if (blending)
                    for (size_t k = 0; k < quadCount; ++k)
                        s.filled += coveredPixels(s.quads[startQuad + k], s.execProjection, s.viewport);
                for (size_t done = 0; done < quadCount;) {
                    const size_t n = std::min(quadCount - done, static_cast<size_t>(kMaxQuadsPerBatch));
                    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(n * sizeof(Quad)),
                                    &s.quads[startQuad + done]);
                    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_SHORT, nullptr);
                    ++s.drawCalls;
                    s.drawnQuads += static_cast<int>(n);
                    done += n;
                }
            }
            i = j;
            continue;
        }
        if (first.type == Command::Type::Callback) {
            // Move it out: the callback may queue more commands and reallocate the vector.
            std::function<void()> fn = std::move(first.callback);
            fn();
            // Callbacks may touch any GL state; put back what the batches rely on.
            glEnable(GL_BLEND);
            glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ibo);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
            glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        } else if (first.type == Command::Type::PushTarget) {
            detail::TargetFrame frame;
            glGetIntegerv(GL_FRAMEBUFFER_BINDING, &frame.fbo);
            std::copy(s.viewport, s.viewport + 4, frame.viewport);
            frame.projection = s.execProjection;
            frame.scissorEnabled = s.scissorEnabled;
            frame.scissorRect = s.scissorRect;
            s.targets.push_back(frame);
            glBindFramebuffer(GL_FRAMEBUFFER, first.fbo);
            s.viewport[0] = s.viewport[1] = 0;
            s.viewport[2] = first.width;
            s.viewport[3] = first.height;
            glViewport(0, 0, first.width, first.height);
            s.execProjection = first.projection;
            glDisable(GL_SCISSOR_TEST);
            s.scissorEnabled = false;
            s.scissorRect = Rect();
        } else if (first.type == Command::Type::PopTarget) {
            if (s.targets.empty()) {
                log("Renderer: render target end without begin");
            } else {
                const detail::TargetFrame frame = s.targets.back();
                s.targets.pop_back();
                glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frame.fbo));
                std::copy(frame.viewport, frame.viewport + 4, s.viewport);
                glViewport(s.viewport[0], s.viewport[1], s.viewport[2], s.viewport[3]);
                s.execProjection = frame.projection;
                if (frame.scissorEnabled)
                    setScissorRect(frame.scissorRect);
                else
                    disableScissor();
            }
        }
        ++i;
    }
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
    if (scissorAtStart)
        setScissorRect(scissorRectAtStart);
    else if (s.scissorEnabled)
        disableScissor();
    if (!s.commands.empty()) ++g_contentGeneration;
    discardQueue();
    s.lastDrawCalls = s.drawCalls;
    s.lastQuads = s.drawnQuads;
    s.lastFilled = s.filled;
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
    for (Command& c : s.commands) {
        if (c.texture) c.texture->release();
        if (c.program) c.program->release();
    }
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

} // namespace engine
