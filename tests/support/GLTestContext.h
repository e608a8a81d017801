#pragma once
#include "engine/render/GLContext.h"

namespace testsupport {

/// The one headless GL context of the test process, made current on first use and
/// kept to exit (caches hold GL objects until then). Fails the test when EGL refuses.
engine::GLContext& glContext();

} // namespace testsupport
