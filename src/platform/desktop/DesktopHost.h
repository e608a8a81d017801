#pragma once
#include "platform/HostOptions.h"

namespace platform {

/// Runs the application in an SDL2 window with an OpenGL ES 2 context until the
/// window closes or the game ends. Every frame is drawn at the device frame's size
/// and shown letterboxed in the window (at the display's pixel size on high-DPI screens).
/// Mouse = one finger, each touchscreen finger its own touch; Escape and Backspace =
/// the back key; Ctrl+Q and the close button end the game; F11 (or --fullscreen) =
/// borderless fullscreen; losing focus or
/// minimising = background, cancelling the touches down. The window's size and
/// fullscreen state are kept in the settings; the log goes to the XDG state folder.
/// Returns the exit status.
int runDesktop(const HostOptions& options);

/// The engine key an SDL key stands for (the back key for Escape, Backspace and AC Back).
int engineKeyForSdlKey(int sdlKey);

} // namespace platform
