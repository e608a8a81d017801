#pragma once

namespace engine {

/// GL objects the engine created and has not deleted yet; for leak checks.
struct GLObjectCounts {
    int textures = 0;
    int buffers = 0;
    int framebuffers = 0;
    int programs = 0;
};

GLObjectCounts getGLObjectCounts();

namespace detail {
// Called by the render code next to every glGen*/glDelete*.
void countGLObjects(int textures, int buffers, int framebuffers, int programs);
} // namespace detail

} // namespace engine
