#pragma once
#include "platform/HostOptions.h"

namespace platform {

/// Runs the application in an SDL2 window with an OpenGL ES 2 context until the
/// window closes or the game ends. Every frame is drawn at the device frame's size
/// and shown letterboxed in the window. Mouse = one finger; Escape and Backspace =
/// the back key; losing focus or minimising = background. Returns the exit status.
int runDesktop(const HostOptions& options);

/// The engine key an SDL key stands for (the back key for Escape, Backspace and AC Back).
int engineKeyForSdlKey(int sdlKey);

} // namespace platform
