#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/core/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"

#include <algorithm>
#include <limits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {

namespace {
const Size kDefaultDesignSize(640.0f, 960.0f);
#ifdef __GLIBC__
constexpr int kHeapMapThreshold = 256 * 1024;
#endif
} // namespace

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* director = new Director();
    return director;
}

namespace {
// Made before main, so any node finds its stage (nodes do not know the director to make it).
[[maybe_unused]] Director* const g_director = Director::getInstance();
} // namespace

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()), m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>()) {
    Stage::set(this);
#ifdef __GLIBC__
    // Decoded pictures and pixel read-backs come and go in blocks of a quarter megabyte and
    // more. glibc would raise its mmap threshold past them after the first is freed and carve
    // the rest from the heap, where a long visit to one scene leaves them fragmented and
    // resident (+30 MB over a long spa visit, measured); a fixed threshold returns each on free.
    mallopt(M_MMAP_THRESHOLD, kHeapMapThreshold);
#endif
}

Director::~Director() = default;

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_ASSERT(false, "This command can only be used to start the Director. There is already a scene present.");
        return;
    }
    if (m_runningScene || !m_sceneStack.empty()) {
        ENGINE_ASSERT(false, "runWithScene: a scene is already running; use replaceScene");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_ASSERT(false, "the scene should not be null");
        return;
    }
    if (m_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == m_sceneStack.back()) return;
    if (m_nextScene && m_nextScene != m_runningScene) {
        // A scene that was waiting for its first frame is dropped without ever entering.
        m_nextScene->cleanup();
    }
    m_cleanupOldScene = true;
    m_sceneStack.back() = scene;
    m_nextScene = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        ENGINE_ASSERT(false, "the scene should not be null");
        return;
    }
    m_cleanupOldScene = false;
    m_sceneStack.emplace_back(scene);
    m_nextScene = scene;
}

void Director::popScene() {
    if (m_sceneStack.empty()) {
        ENGINE_ASSERT(false, "popScene: no scene to pop");
        return;
    }
    m_sceneStack.pop_back();
    if (m_sceneStack.empty()) {
        end();
        return;
    }
    m_cleanupOldScene = true;
    m_nextScene = m_sceneStack.back();
}

void Director::setRunningScene(Scene* scene) {
    m_runningScene = scene;
    m_eventDispatcher->setRunningScene(scene);
}

void Director::setNextScene() {
    RefPtr<Scene> next = m_nextScene;
    m_nextScene = nullptr;
    if (RefPtr<Scene> old = m_runningScene) {
        setRunningScene(nullptr);
        old->onExitTransitionDidStart();
        old->onExit();
        if (m_cleanupOldScene) old->cleanup();
    }
    setRunningScene(next);
    m_sceneAge = 0.0f;
    m_redrawRequested = true;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::purgeScenes() {
    if (RefPtr<Scene> old = m_runningScene) {
        setRunningScene(nullptr);
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    m_nextScene = nullptr;
    std::vector<RefPtr<Scene>> stack;
    stack.swap(m_sceneStack);
    // Top first, as they were stacked; each goes as its entry is dropped.
    while (!stack.empty()) {
        stack.back()->cleanup();
        stack.pop_back();
    }
}

// --- loop ---

void Director::mainLoop(float dt) {
    if (m_purgeRequested) {
        m_purgeRequested = false;
        purgeScenes();
        m_ended = true;
        AutoreleasePool::getInstance().clear();
        return;
    }
    if (m_ended || !m_animating) {
        AutoreleasePool::getInstance().clear();
        return;
    }
    if (m_nextDeltaTimeZero) {
        dt = 0.0f;
        m_nextDeltaTimeZero = false;
    }
    m_deltaTime = dt;
    ++m_totalFrames;
    m_sceneAge += dt;
    if (!m_paused) {
        // Actions first: an action started by a scheduled callback begins next frame.
        m_actionManager->update(dt);
        m_scheduler->update(dt);
    }
    const bool sceneChanged = m_nextScene != nullptr;
    if (sceneChanged) setNextScene();
    drawScene();
    AutoreleasePool::getInstance().clear();
    // After the pool: the old scene's autoreleased nodes no longer hold their textures.
    if (sceneChanged) purgeUnusedResources();
}

void Director::purgeUnusedResources() {
    SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    TextureCache::getInstance().removeUnusedTextures();
#ifdef __GLIBC__
    // glibc keeps freed heap pages mapped; a long play would otherwise keep its peak.
    malloc_trim(0);
#endif
}

void Director::drawScene() {
    if (!m_renderer) return;
    if (m_view) {
        m_renderer->setProjection(m_view->getWorldToClipTransform());
    } else {
        const Size s = getWinSize();
        m_renderer->setProjection(AffineTransform(2.0f / s.width, 0, 0, 2.0f / s.height, -1.0f, -1.0f));
    }
    // The clear is queued, not done at once, so a frame found unchanged leaves the picture whole.
    m_renderer->addClear(Color4F(0, 0, 0, 1));
    if (m_runningScene) m_runningScene->visit(*m_renderer, AffineTransform::identity());
    const uint64_t signature = m_renderer->getQueueSignature();
    const bool unchanged = !m_redrawRequested && !m_renderer->isQueueVolatile() && signature == m_lastFrameSignature &&
                           Renderer::getContentGeneration() == m_generationAfterLastFrame;
    m_redrawRequested = false;
    m_lastFrameDrawn = !unchanged;
    if (unchanged) {
        m_renderer->discardQueue();
        return;
    }
    m_renderer->render();
    m_lastFrameSignature = signature;
    m_generationAfterLastFrame = Renderer::getContentGeneration();
}

double Director::getSecondsUntilNextChange() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (m_ended || !m_animating) return kNever;
    if (m_purgeRequested || m_nextScene || m_redrawRequested || m_nextDeltaTimeZero) return 0.0;
    double seconds = kNever;
    if (!m_paused) {
        if (m_actionManager->hasRunningActions()) return 0.0;
        seconds = m_scheduler->secondsUntilNextCall();
    }
    // Touches begun before the settle time are not heard: that time must pass in frames.
    if (m_sceneAge < m_touchSettleSeconds) seconds = std::min(seconds, double(m_touchSettleSeconds - m_sceneAge));
    return seconds;
}

void Director::pause() { m_paused = true; }

void Director::resume() {
    if (!m_paused) return;
    m_paused = false;
    m_nextDeltaTimeZero = true;
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() {
    if (m_animating) return;
    m_animating = true;
    m_nextDeltaTimeZero = true;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_animationInterval = seconds;
}

void Director::end() { m_purgeRequested = true; }

// --- view ---

void Director::setOpenGLView(GLView* view) { m_view = view; }

void Director::forgetNode(Node* node) {
    m_actionManager->removeAllActionsFromTarget(node);
    m_scheduler->unscheduleAllForTarget(node);
    m_eventDispatcher->removeEventListenersForTarget(node);
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : kDefaultDesignSize; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::reset() {
    purgeScenes();
    m_actionManager->removeAllActions();
    m_scheduler->unscheduleAll();
    m_eventDispatcher->removeAllEventListeners();
    m_eventDispatcher->setSceneForOrdering(nullptr);
    // Objects released by the drain may autorelease others; a few rounds empty it.
    for (int i = 0; i < 8 && AutoreleasePool::getInstance().size() > 0; ++i) AutoreleasePool::getInstance().clear();
    m_eventDispatcher->removeAllEventListeners();
    setOpenGLView(nullptr);
    m_renderer = nullptr;
    m_paused = false;
    m_animating = true;
    m_purgeRequested = false;
    m_ended = false;
    m_nextDeltaTimeZero = false;
    m_cleanupOldScene = false;
    m_animationInterval = 1.0 / 60.0;
    m_totalFrames = 0;
    m_deltaTime = 0.0f;
    m_redrawRequested = true;
    m_lastFrameDrawn = false;
    m_touchSettleSeconds = 0.0f;
    m_sceneAge = 0.0f;
}

} // namespace engine
