#pragma once
// EngineTest: a fixture with a fresh engine per test: no scene, a 640x960 view
// whose design units are its pixels, a fake clock, a recording sound engine, a
// settings file of its own and the log lines the test caused.
//
//   --- time ---    runFrames, runFor (frames of 1/60 s on the fake clock)
//   --- scenes ---  runScene (runs it and one frame, so it is on stage)
//   --- input ---   touchDown/Move/Up, tap, pressKey, releaseKey, pressBack (world points), worldOf
//   --- sound ---   timesPlayed, loopPlaying
//   --- log ---     logLines, logContains
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/SoundEngine.h"
#include "engine/events/Event.h"
#include "engine/math/Vec2.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace testsupport {

constexpr float kFrameSeconds = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- time ---
    void runFrames(int count);
    /// Frames of 1/60 s until `seconds` have passed (rounded to whole frames).
    void runFor(double seconds);

    // --- scenes ---
    /// Runs (or replaces with) the scene, then one frame so it is on stage. Null: a new empty scene.
    engine::Scene* runScene(engine::Scene* scene = nullptr);

    // --- input (world coordinates) ---
    void touchDown(const engine::Vec2& world, int id = 0);
    void touchMove(const engine::Vec2& world, int id = 0);
    void touchUp(const engine::Vec2& world, int id = 0);
    void touchCancel(const engine::Vec2& world, int id = 0);
    void tap(const engine::Vec2& world, int id = 0);
    void pressKey(engine::KeyCode code);
    void releaseKey(engine::KeyCode code);
    /// Press and release of the back key.
    void pressBack();
    /// Where the node's position is in world coordinates.
    static engine::Vec2 worldOf(const engine::Node* node);

    // --- sound ---
    /// How often the effect was started, looping or once.
    int timesPlayed(const std::string& name, bool loop) const;
    /// Whether a looping effect of that name plays now.
    bool loopPlaying(const std::string& name) const;

    // --- log ---
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logContains(const std::string& text) const;
    void clearLog() { m_log.clear(); }

    engine::RecordingSoundEngine& sound() { return *m_sound; }
    engine::FakeClock& clock() { return m_clock; }
    /// A folder of this test's own, removed afterwards.
    const std::string& tempDir() const { return m_tempDir; }

private:
    engine::FakeClock m_clock;
    engine::Clock* m_previousClock = nullptr;
    engine::LogSink m_previousSink;
    std::vector<std::string> m_log;
    engine::RecordingSoundEngine* m_sound = nullptr;
    std::unique_ptr<TempDir> m_temp;
    std::string m_tempDir;
};

} // namespace testsupport
