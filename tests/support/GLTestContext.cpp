/*
 * Creates one surfaceless GL context on first call, aborts the process without it, and makes it
 * current every call.
 */
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace testsupport {

engine::GLContext& glContext() {
    static engine::GLContext* context = engine::GLContext::createSurfaceless().release();
    if (!context) {
        ADD_FAILURE() << "no headless GL context";
        std::abort();
    }
    context->makeCurrent();
    return *context;
}

} // namespace testsupport
