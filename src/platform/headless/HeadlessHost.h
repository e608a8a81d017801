#pragma once
#include "platform/HostOptions.h"

namespace platform {

/// Runs the application with no window, driven by a script (see Script.h), on a
/// fake clock at 1/60 s per frame, drawing every frame into an off-screen frame.
/// Returns the exit status: 0 when every line ran and every expectation held;
/// otherwise 1, with "<script>:<line>: <text>: <why>" on stderr.
int runHeadless(const HostOptions& options);

} // namespace platform
