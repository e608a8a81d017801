/*
 * Keeps a running tally of live GL objects: creation passes positive numbers, deletion negative
 * ones, and zero leaves a kind unchanged.
 */
#include "engine/render/GLStats.h"

namespace engine {

namespace {
GLObjectCounts g_counts;
}

GLObjectCounts getGLObjectCounts() { return g_counts; }

namespace detail {
void countGLObjects(int textures, int buffers, int framebuffers, int programs) {
    g_counts.textures += textures;
    g_counts.buffers += buffers;
    g_counts.framebuffers += framebuffers;
    g_counts.programs += programs;
}
} // namespace detail

} // namespace engine
