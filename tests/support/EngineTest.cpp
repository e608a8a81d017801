/*
 * Gives each test a freshly reset engine with a fake clock, a captured log, a recording sound
 * engine and a temporary settings file, and puts the previous clock and log sink back afterwards.
 * Time moves through runFrames(), on which runFor() and runScene() build. Touches are given in
 * world coordinates, turned into frame pixels and fed to the GL view, while keys go straight to
 * the event dispatcher. The query methods search what the log sink and sound engine recorded.
 */
#include "support/EngineTest.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/UserDefault.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace testsupport {

using namespace engine;

void EngineTest::SetUp() {
    m_previousClock = Clock::install(&m_clock);
    m_previousSink = setLogSink([this](const std::string& line) { m_log.push_back(line); });
    Director* director = Director::getInstance();
    director->reset();
    NotificationCenter::getInstance()->reset();
    director->setOpenGLView(GLView::createWithFrameSize("test", Size(640, 960)));
    director->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::ShowAll);
    // Ownership is handed over, and m_sound keeps a borrowed pointer for the queries below. The
    // cast relies on install() returning the engine it was just given.
    m_sound = static_cast<RecordingSoundEngine*>(SoundEngine::install(std::make_unique<RecordingSoundEngine>()));

    m_temp = std::make_unique<TempDir>();
    m_tempDir = m_temp->path() + "/";
    UserDefault::setFilePath(m_tempDir + "settings.txt");
}

// The director is reset while the sound engine, clock and log sink are still in place. The
// temporary folder goes last, once the settings path no longer points into it.
void EngineTest::TearDown() {
    Director::getInstance()->reset();
    NotificationCenter::getInstance()->reset();
    UserDefault::setFilePath("");
    SoundEngine::install(nullptr);
    Clock::install(m_previousClock);
    setLogSink(m_previousSink);
    m_temp.reset();
}

void EngineTest::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        m_clock.advance(kFrameSeconds);
        Director::getInstance()->mainLoop(kFrameSeconds);
    }
}

// Rounds to the nearest frame, so a quotient of 29.9999 runs 30 frames where a plain cast would
// run 29.
void EngineTest::runFor(double seconds) { runFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

Scene* EngineTest::runScene(Scene* scene) {
    if (!scene) scene = Scene::create();
    Director* director = Director::getInstance();
    // A scene still waiting to run counts as well as a running one; runWithScene() is kept for a
    // director that has neither.
    if (director->getRunningScene() || director->getNextScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    runFrames(1);
    return scene;
}

namespace {
Vec2 toPixel(const Vec2& world) { return Director::getInstance()->getOpenGLView()->worldToFramePixel(world); }
} // namespace

void EngineTest::touchDown(const Vec2& world, int id) {
    const Vec2 p = toPixel(world);
    Director::getInstance()->getOpenGLView()->handleTouchBegin(id, p.x, p.y);
}

void EngineTest::touchMove(const Vec2& world, int id) {
    const Vec2 p = toPixel(world);
    Director::getInstance()->getOpenGLView()->handleTouchMove(id, p.x, p.y);
}

void EngineTest::touchUp(const Vec2& world, int id) {
    const Vec2 p = toPixel(world);
    Director::getInstance()->getOpenGLView()->handleTouchEnd(id, p.x, p.y);
}

void EngineTest::touchCancel(const Vec2& world, int id) {
    const Vec2 p = toPixel(world);
    Director::getInstance()->getOpenGLView()->handleTouchCancel(id, p.x, p.y);
}

void EngineTest::tap(const Vec2& world, int id) {
    touchDown(world, id);
    touchUp(world, id);
}

void EngineTest::pressKey(KeyCode code) {
    EventKeyboard event(code, true);
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&event);
}

void EngineTest::releaseKey(KeyCode code) {
    EventKeyboard event(code, false);
    Director::getInstance()->getEventDispatcher()->dispatchKeyboardEvent(&event);
}

void EngineTest::pressBack() {
    pressKey(KeyCode::Back);
    releaseKey(KeyCode::Back);
}

Vec2 EngineTest::worldOf(const Node* node) {
    // A position is in the parent's space, so the parent converts it; without a parent it is taken
    // as a world position already.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

int EngineTest::timesPlayed(const std::string& name, bool loop) const {
    // Must equal a recorded call in full, so a looped play is not counted when loop is false.
    const std::string call = "playEffect " + name + " loop=" + (loop ? "1" : "0");
    int n = 0;
    for (const std::string& c : m_sound->getCalls()) n += c == call ? 1 : 0;
    return n;
}

bool EngineTest::loopPlaying(const std::string& name) const {
    for (const auto& effect : m_sound->getPlayingEffects())
        if (effect.loop && effect.filename == name) return true;
    return false;
}

bool EngineTest::logContains(const std::string& text) const {
    for (const std::string& line : m_log) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace testsupport
