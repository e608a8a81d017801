#pragma once
// EngineRuntime: the one way a host brings the engine and the game up and down.
//
//   RuntimeSetup   -- what differs between hosts: the frame, where content and settings live,
//                     the sound engine, the clock, whether the host has a GL context of its own
//   EngineRuntime  -- owns the application (and so the game's launch delegate), the renderer,
//                     the frame target and the view; tears them down in reverse order
//
// A host makes its window (if it has one), builds the runtime, calls start(), then drives frames:
//
//   platform::RuntimeSetup setup;
//   setup.frameWidth = 640; setup.frameHeight = 960;
//   setup.surfaceless = true;                 // no window: the runtime makes an offscreen context
//   platform::EngineRuntime runtime(std::move(setup));
//   if (!runtime.start()) { fprintf(stderr, "salon: %s\n", runtime.failure().c_str()); return 1; }
//   while (!runtime.hasEnded()) runtime.step(1.0 / 60.0);
#include "engine/base/RefPtr.h"
#include "engine/core/Application.h"
#include "engine/core/SoundEngine.h"

#include <memory>
#include <string>

namespace engine {
class Clock;
class FrameTarget;
class GLContext;
class GLView;
class Renderer;
} // namespace engine

namespace platform {

struct RuntimeSetup {
    int frameWidth = 640;
    int frameHeight = 960;
    /// The content root; empty: "resources" beside the running program, else its ../share/salon.
    /// start() fails when it is missing or empty.
    std::string resources;
    /// Where settings are kept; empty: the engine's default folder.
    std::string settings;
    /// Settings of this run only: a private folder made at start and removed at the end, or
    /// by a later run when this one is killed (see RunFolder.h). Wins over `settings`.
    bool freshSettings = false;
    /// Overrides the language of the locale when not empty.
    std::string language;
    /// The sound engine (owned from start on); null keeps the silent recording engine.
    std::unique_ptr<engine::SoundEngine> sound;
    /// The clock frames are timed by (not owned); null keeps the real clock.
    engine::Clock* clock = nullptr;
    /// True for a host without a window: the runtime makes an offscreen GL context. Otherwise the
    /// host's context must be current before start().
    bool surfaceless = false;
};

class EngineRuntime {
public:
    explicit EngineRuntime(RuntimeSetup setup);
    /// Tears the game and the engine down while the GL context is still current.
    ~EngineRuntime();
    EngineRuntime(const EngineRuntime&) = delete;
    EngineRuntime& operator=(const EngineRuntime&) = delete;

    /// Makes the frame, points the engine at the content and settings, and launches the game.
    /// False when any of it fails; failure() then says what, in one line.
    bool start();
    const std::string& failure() const { return m_failure; }

    /// Launches the game again after it ended (a child opening it once more); false when it
    /// does not start.
    bool relaunch();

    /// One frame of `seconds` into the frame target, waited for (FrameTarget::endFrame): at most
    /// two frames are ever in flight, in every host. False when nothing on screen changed and the
    /// frame target still holds the last picture (a window need not present it again).
    bool step(double seconds);
    /// Draws the scene as it stands into the frame target, without moving time.
    void redraw();
    bool hasEnded() const;

    engine::Application& application() { return m_app; }
    engine::GLView& view() { return *m_view; }
    engine::FrameTarget& frame() { return *m_frame; }
    /// The folder settings are kept in for this run.
    const std::string& settingsFolder() const { return m_settingsFolder; }

private:
    bool fail(const std::string& why);

    RuntimeSetup m_setup;
    engine::Application m_app;
    engine::Clock* m_previousClock = nullptr;
    std::unique_ptr<engine::GLContext> m_context;
    std::unique_ptr<engine::Renderer> m_renderer;
    std::unique_ptr<engine::FrameTarget> m_frame;
    engine::RefPtr<engine::GLView> m_view;
    std::string m_settingsFolder;
    std::string m_freshFolder;
    std::string m_failure;
    bool m_clockInstalled = false;
    bool m_engineUp = false;
};

} // namespace platform
