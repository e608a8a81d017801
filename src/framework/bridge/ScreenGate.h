// The screen gate the platform shell may provide: a host whose content arrives while the
// game runs (a browser page streams it in) holds a screen change until that screen's content
// is there. With none installed, every screen starts at once.
//
// Sections: gate · installation
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace kids {

class ScreenGate {
public:
    virtual ~ScreenGate() = default;

    // --- gate ---

    /// Runs `start` (which builds and enters the named screen) at once, or later, on the main
    /// thread between frames, when the screen's content has arrived; the game stands still
    /// and takes no input meanwhile.
    virtual void whenReady(const std::string& screen, const std::function<void()>& start) {
        (void)screen;
        start();
    }

    // --- installation ---

    /// The installed gate; one that starts every screen at once when the host installed none.
    static ScreenGate& get() {
        ScreenGate* g = slot();
        if (g) return *g;
        static ScreenGate none;
        return none;
    }
    /// Installs gate (not owned; null uninstalls). Returns the previous one.
    static ScreenGate* install(ScreenGate* gate) { return std::exchange(slot(), gate); }

private:
    static ScreenGate*& slot() {
        static ScreenGate* installed = nullptr;
        return installed;
    }
};

} // namespace kids
