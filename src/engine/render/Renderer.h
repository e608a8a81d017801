#pragma once
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace engine {

/// Queues draw commands while the scene is visited and executes them in
/// render(). Needs a current GL context for its whole life.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// World (design) coordinates to clip space for the frame about to be drawn.
    void setProjection(const AffineTransform& worldToClip);
    const AffineTransform& getProjection() const;

    /// Clears the currently bound framebuffer at once.
    void clear(const Color4F& color);

    /// Executes every queued command in order, then empties the queue.
    void render();
};

} // namespace engine
