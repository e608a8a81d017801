#pragma once
// Renderer: the command queue every node draws through.
//
//   --- frame ---       setProjection, clear, render
//   --- queueing ---    addQuad(s), addCallback, pushTarget/popTarget (used by RenderTexture)
//   --- scissor ---     state queries and changes, valid while render() executes commands
//   --- unchanged frames --- a signature of what is queued, so an identical frame need not be drawn
//   --- statistics ---  draw calls, quads, blended and opaque fill of the last render()
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/render/BlendFunc.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;
class GLProgram;

/// One vertex as the stock sprite shader takes it: a world-space position
/// (already transformed), a premultiplied colour and a texture coordinate.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0.0f, v = 0.0f;
};

/// Four corners of a textured rectangle. v = 0 is the top row of the texture's image.
struct Quad {
    Vertex topLeft, bottomLeft, topRight, bottomRight;
};

namespace detail {
struct Command;
struct RendererState;
} // namespace detail

/// Queues draw commands while the scene is visited and executes them in
/// render(). Consecutive quads with the same texture, program and blend
/// function go out in one draw call (up to kMaxQuadsPerBatch quads).
/// Needs a current GL context for its whole life.
class Renderer {
public:
    static constexpr int kMaxQuadsPerBatch = 8192;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// The renderer nodes queue into when no renderer is passed (render targets,
    /// "make the renderer execute at once"): the most recently created one still alive.
    static Renderer* getCurrent();

    // --- frame ---
    /// World (design) coordinates to clip space for the framebuffer bound when render() runs.
    void setProjection(const AffineTransform& worldToClip);
    const AffineTransform& getProjection() const;
    /// Clears the currently bound framebuffer at once (colour not premultiplied for you).
    void clear(const Color4F& color);
    /// Executes every queued command in order, then empties the queue. Commands
    /// queued while executing (by a callback) run in the same call.
    void render();
    bool isRendering() const;

    // --- queueing ---
    /// Vertices in world coordinates. A null program means the stock sprite program;
    /// a null texture means plain vertex colour (a white texel). Quads wholly outside the
    /// target (the frame, or the render target begun) are not queued.
    void addQuad(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad& quad);
    void addQuads(Texture2D* texture, GLProgram* program, const BlendFunc& blend, const Quad* quads, size_t count);
    /// Runs `fn` in queue order during render(), with the GL state ready for direct GL calls
    /// made from src/engine/render/ (it may also change the scissor below). A frame holding such a
    /// callback always counts as changed: what it draws is unknown.
    void addCallback(std::function<void()> fn);
    /// The same, for a callback whose whole effect is described by `signature` (say, the scissor
    /// rectangle it sets): equal signatures promise equal pixels.
    void addCallback(std::function<void()> fn, uint64_t signature);
    /// Queued: makes the framebuffer `fbo` of pixel size (w, h) the target, with `worldToClip`
    /// as projection, until the matching popTarget. Used by RenderTexture::begin/end.
    void pushTarget(uint32_t fbo, int pixelWidth, int pixelHeight, const AffineTransform& worldToClip);
    /// Returns the clip-space bounds of what was queued for the target since its push (quads,
    /// callbacks and clears to a colour count whole): an empty rectangle when nothing was.
    Rect popTarget();
    /// Queued: clears the whole target in force at that point (ignoring the scissor).
    void addClear(const Color4F& color);
    size_t getQueuedCommandCount() const;

    // --- scissor (call while commands execute, e.g. from a callback) ---
    /// Scissor rectangles are in world units of the current target's projection.
    bool isScissorEnabled() const;
    /// The active scissor rectangle; zero when none is active.
    Rect getScissorRect() const;
    /// Enables the scissor test with `worldRect`.
    void setScissorRect(const Rect& worldRect);
    void disableScissor();

    // --- unchanged frames ---
    /// A hash of every queued command and of the target it would draw into (bound framebuffer,
    /// viewport, projection). Equal signatures with nothing volatile queued draw equal pixels.
    uint64_t getQueueSignature() const;
    /// True when something queued cannot be described by the signature (a plain callback, a
    /// render-target draw), so the frame must be drawn.
    bool isQueueVolatile() const;
    /// A signature for addCallback: a hash of the bytes of `value` (plain data, no padding).
    template <typename T>
    static uint64_t signatureOf(const T& value) {
        return hashBytes(&value, sizeof(value));
    }
    static uint64_t hashBytes(const void* data, size_t bytes);
    /// Empties the queue without drawing it.
    void discardQueue();
    /// Grows whenever pixels anywhere may have changed outside the frame being queued: a render(),
    /// a texture upload, a sampling or uniform change. A frame is unchanged only if this is too.
    static uint64_t getContentGeneration();
    static void noteContentChange();

    // --- statistics ---
    int getDrawCallsLastRender() const;
    int getQuadsLastRender() const;
    /// Pixels the last render() blended (into the frame and into render targets), in screens:
    /// units of the viewport bound when it began. What a software rasteriser's time follows.
    double getFillLastRender() const;
    /// Pixels the last render() wrote without blending, in the same screens: a software
    /// rasteriser's cheap path, about a third of a blended pixel's cost.
    double getOpaqueFillLastRender() const;

private:
    // --- the steps of render() ---
    void beginRender();
    /// Takes out of the queued quads the pixels that later opaque pictures of the same target
    /// cover, up to the next callback (which may do anything with the pixels), and draws the
    /// opaque inside of a large blended picture without blending, the rest of it blended.
    void dropHiddenPixels();
    /// Draws the run of quad commands from `first` that share texture, program and blend;
    /// returns the index after the run.
    size_t drawQuadRun(size_t first);
    void runCallback(detail::Command& command);
    void enterTarget(const detail::Command& command);
    void leaveTarget();
    /// Undoes what the frame left behind (an unended target, an undone clip) and empties the queue.
    void endRender(bool scissorAtStart, const Rect& scissorRectAtStart);

    std::unique_ptr<detail::RendererState> m_state;
};

} // namespace engine
