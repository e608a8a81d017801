/*
 * Restores, sizes and stores the desktop window, and sets its fullscreen state and icon. A
 * placement is loaded from the settings, then fitted to the display, which replaces a missing or
 * unsuitable size, and saved under the same keys for the next run.
 */
#include "platform/desktop/WindowPlacement.h"

#include "engine/base/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"

#include <algorithm>

namespace platform {

namespace {
// load and save share these keys; after a renaming, sizes already stored would no longer be found
// and the defaults would apply.
constexpr const char* kWidthKey = "desktop_window_width";
constexpr const char* kHeightKey = "desktop_window_height";
constexpr const char* kFullscreenKey = "desktop_window_fullscreen";
// Smallest kept width or height that is accepted; the 0 that load gives for a missing size falls
// below it.
constexpr int kSmallest = 120;
} // namespace

WindowPlacement WindowPlacement::load() {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    WindowPlacement placement;
    placement.width = settings->getIntegerForKey(kWidthKey, 0);
    placement.height = settings->getIntegerForKey(kHeightKey, 0);
    placement.fullscreen = settings->getBoolForKey(kFullscreenKey, false);
    return placement;
}

void WindowPlacement::save() const {
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(kWidthKey, width);
    settings->setIntegerForKey(kHeightKey, height);
    settings->setBoolForKey(kFullscreenKey, fullscreen);
    settings->flush();
}

void WindowPlacement::fitTo(int frameW, int frameH, const SDL_Rect& usable) {
    // Both sides must pass, or both are replaced. A size kept from a larger display fails here.
    if (width >= kSmallest && height >= kSmallest && width <= usable.w && height <= usable.h) return;
    // The 1.0 keeps the window from exceeding the frame's own size. A 1080 x 1920 frame on a
    // usable 1366 x 768 gives 0.9 * 768 / 1920 = 0.36, so 388 x 691.
    const float fit = std::min({1.0f, 0.9f * usable.w / float(frameW), 0.9f * usable.h / float(frameH)});
    width = std::max(1, int(frameW * fit));
    height = std::max(1, int(frameH * fit));
}

void setFullscreen(SDL_Window* window, bool fullscreen) {
    // A failure is only logged; the caller isn't told.
    if (SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine::log("salon: can't %s fullscreen: %s", fullscreen ? "go" : "leave", SDL_GetError());
    }
}

bool setWindowIconFromContent(SDL_Window* window) {
    const std::string path = engine::FileUtils::getInstance()->fullPathForFilename("icon/salon_256.png");
    engine::Image image;
    if (path.empty() || !image.initWithImageFile(path)) {
        engine::log("salon: no window icon (icon/salon_256.png is missing)");
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so image must outlive it.
    // Rows are packed, four bytes a pixel. SDL_SetWindowIcon makes its own copy, so the surface
    // can be freed right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.getData()), image.getWidth(), image.getHeight(),
                                           32, image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
    return true;
}

} // namespace platform
