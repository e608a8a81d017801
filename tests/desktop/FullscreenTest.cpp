// The `salon` program in a virtual X server: --fullscreen and F11 give a borderless fullscreen
// window that keeps the frame letterboxed, F11 goes back to the window, and the last state is
// what the next run opens with. The screen is read back from the X server's root window.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

/// The screen as the X server shows it.
class RootShot {
public:
    explicit RootShot(Display* display) {
        const Window root = DefaultRootWindow(display);
        XWindowAttributes attributes;
        XGetWindowAttributes(display, root, &attributes);
        m_width = attributes.width;
        m_height = attributes.height;
        m_image = XGetImage(display, root, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
    }
    ~RootShot() {
        if (m_image) XDestroyImage(m_image);
    }
    bool valid() const { return m_image != nullptr; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// True when every pixel of the rectangle is black.
    bool black(int x0, int y0, int w, int h) const {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if ((XGetPixel(m_image, x, y) & 0xffffff) != 0) return false;
            }
        }
        return true;
    }

private:
    XImage* m_image = nullptr;
    int m_width = 0, m_height = 0;
};

class Program {
public:
    Program(const std::string& binary, const fs::path& home, bool fullscreen) : m_log(home / "state/salon/salon.log") {
        fs::remove(m_log);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
            ::setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
            if (fullscreen) {
                ::execl(binary.c_str(), binary.c_str(), "--fullscreen", static_cast<char*>(nullptr));
            } else {
                ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
            }
            ::_exit(127);
        }
    }
    ~Program() {
        if (m_pid > 0) stop();
    }
    /// Until the window is up and has shown frames for a moment.
    bool waitForWindow() {
        for (int i = 0; i < 600; ++i) {
            if (readAll(m_log).find("salon: window ") != std::string::npos) {
                pause(1.5);
                return true;
            }
            int status;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            pause(0.1);
        }
        return false;
    }
    /// Closes it the way a window manager would; the exit status.
    int stop() {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    fs::path m_log;
    pid_t m_pid = -1;
};

/// The frame (640x960) fills the screen's height between black bars at the sides.
void expectLetterboxedFullscreen(Display* display, const char* when) {
    RootShot shot(display);
    ASSERT_TRUE(shot.valid());
    const int frameW = shot.height() * 640 / 960;
    const int bar = (shot.width() - frameW) / 2;
    ASSERT_GT(bar, 20) << "the screen is wider than the frame";
    EXPECT_TRUE(shot.black(0, 0, bar - 4, shot.height())) << when << ": the left bar";
    EXPECT_TRUE(shot.black(shot.width() - bar + 4, 0, bar - 4, shot.height())) << when << ": the right bar";
    EXPECT_FALSE(shot.black(bar + 8, 8, frameW - 16, 32)) << when << ": the top of the frame shows the game";
    EXPECT_FALSE(shot.black(bar + 8, shot.height() - 40, frameW - 16, 32)) << when << ": the bottom of the frame";
}

void pressF11() {
    // Through the X server, like a keyboard: the pointer over the window gives it the key.
    ASSERT_EQ(std::system("xdotool mousemove 512 384 key F11"), 0);
    pause(1.0);
}

TEST(DesktopWindow, FullscreenAndF11KeepTheLetterboxAndAreRemembered) {
    const char* binary = std::getenv("SALON_BINARY");
    ASSERT_NE(binary, nullptr) << "SALON_BINARY names the salon program";
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no X display";
    const fs::path home = fs::current_path() / "desktop-fullscreen-home";
    fs::remove_all(home);

    {
        Program salon(binary, home, true);
        ASSERT_TRUE(salon.waitForWindow());
        expectLetterboxedFullscreen(display, "--fullscreen");
        pressF11();
        {
            // A window again, smaller than the screen: nothing drawn along the screen's top edge.
            RootShot shot(display);
            EXPECT_TRUE(shot.black(0, 0, shot.width(), 8)) << "F11: the window left fullscreen";
        }
        pressF11();
        expectLetterboxedFullscreen(display, "F11 again");
        EXPECT_EQ(salon.stop(), 0);
    }
    const std::string settings = readAll(home / "config/salon/settings.txt");
    EXPECT_NE(settings.find("desktop_window_fullscreen\t1"), std::string::npos) << settings;

    // The next run comes back fullscreen without being asked.
    Program again(binary, home, false);
    ASSERT_TRUE(again.waitForWindow());
    expectLetterboxedFullscreen(display, "the next run");
    EXPECT_EQ(again.stop(), 0);
    XCloseDisplay(display);
}

} // namespace
