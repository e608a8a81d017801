#pragma once
#include <SDL.h>

namespace platform {

/// The window's size (window units, the size it has when not fullscreen) and whether it was
/// fullscreen, kept in the settings so the next run opens the same way.
struct WindowPlacement {
    int width = 0; ///< 0: none kept yet
    int height = 0;
    bool fullscreen = false;

    static WindowPlacement load();
    /// Stores and flushes the settings.
    void save() const;
    /// The kept size when it fits the usable display, else the largest size of the frame's
    /// aspect that fits 90 % of it.
    void fitTo(int frameW, int frameH, const SDL_Rect& usable);
};

/// Borderless fullscreen on the window's display (the frame stays letterboxed), or back.
void setFullscreen(SDL_Window* window, bool fullscreen);

/// Gives the window the game's icon, drawn into the content as "icon/salon_256.png".
/// False (and one log line) when the picture is missing.
bool setWindowIconFromContent(SDL_Window* window);

} // namespace platform
