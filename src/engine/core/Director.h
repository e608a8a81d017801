#pragma once
// Director: the frame loop and the scene stack.
//
//   --- scenes ---    runWithScene, replaceScene, pushScene, popScene (swaps happen on the next frame)
//   --- loop ---      mainLoop (one frame), pause/resume, stopAnimation/startAnimation, end
//   --- frames ---    unchanged frames are not drawn again; the settle time of a new scene
//   --- view ---      GL view, design size, visible size and origin
//   --- services ---  scheduler, action manager, event dispatcher, renderer
#include "engine/base/RefPtr.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Stage.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GLView;
class Renderer;
class Scene;

/// The stage of every node (see Stage): nodes reach their scheduler, actions and listeners here.
class Director : public Stage {
public:
    static Director* getInstance();

    // --- scenes ---
    /// Runs the first scene (from the next frame on).
    void runWithScene(Scene* scene);
    /// Replaces the running scene on the next frame: until then the old scene stays
    /// alive and running, so the new scene's initialisation can still reach it.
    void replaceScene(Scene* scene);
    /// Puts `scene` over the running one (which leaves the stage but is kept).
    void pushScene(Scene* scene);
    /// Drops the top scene and returns to the one below; ends the director when none is left.
    void popScene();
    /// The scene on stage (during the frame that swaps, the old one until the swap).
    Scene* getRunningScene() const { return m_runningScene; }
    /// The scene that takes over on the next frame, or null.
    Scene* getNextScene() const { return m_nextScene; }
    size_t getSceneStackSize() const { return m_sceneStack.size(); }

    // --- loop ---
    /// One frame: scheduled callbacks and actions (unless paused), the pending scene swap,
    /// drawing (when a renderer is set), then the autorelease pool is drained.
    /// `dt` is the time since the previous frame in seconds.
    void mainLoop(float dt);
    /// Draws the running scene into the bound framebuffer without running a frame. A frame that
    /// would draw exactly what the last one drew is not drawn: the framebuffer keeps it.
    void drawScene();
    /// Paused: schedules and actions stand still; events and drawing go on.
    void pause();
    void resume();
    bool isPaused() const { return m_paused; }
    /// Stopped: frames do nothing until startAnimation(). The first frame after a
    /// restart (or a resume) counts as no time, so a long stop is not one big step.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    /// Seconds between frames the host aims for.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    /// Asks to end: on the next frame the scenes are torn down and hasEnded() turns true
    /// (the host then exits).
    void end();
    bool hasEnded() const { return m_ended; }
    uint64_t getTotalFrames() const { return m_totalFrames; }
    float getDeltaTime() const { return m_deltaTime; }

    // --- frames ---
    /// The next drawScene() draws even if nothing queued differs (a touch, a scene change).
    void setNeedsRedraw() { m_redrawRequested = true; }
    /// False when the last drawScene() left the framebuffer as it was (the host need not present).
    bool wasLastFrameDrawn() const { return m_lastFrameDrawn; }
    /// Seconds of frame time during which frames would change nothing unless input comes: 0
    /// while anything moves (an action, a per-frame update, a pending scene change or redraw),
    /// else until the next timer is due or new touches are heard; +infinity when only input can
    /// change the picture. A host may sleep that long on its events.
    double getSecondsUntilNextChange() const;
    /// Touches that begin within `seconds` of a scene coming on stage are not delivered, so a
    /// double tap on a button that changes the scene does not act on the new scene too.
    void setTouchSettleTime(float seconds) { m_touchSettleSeconds = seconds; }
    bool isAcceptingNewTouches() const { return m_sceneAge >= m_touchSettleSeconds; }

    // --- view ---
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_view; }
    /// The design resolution (the frame size when no view is set).
    Size getWinSize() const override;
    Size getVisibleSize() const override;
    Vec2 getVisibleOrigin() const override;

    // --- services ---
    Scheduler* getScheduler() const override { return m_scheduler.get(); }
    ActionManager* getActionManager() const override { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const override { return m_eventDispatcher.get(); }
    void forgetNode(Node* node) override;
    /// Not owned; null means no drawing (for tests without GL).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }

    /// Tears everything down to the state after construction: scenes, schedules,
    /// actions, listeners, the view and the pool (between tests, at host exit).
    void reset();

private:
    Director();
    ~Director() override;
    /// The running scene changes only here: the dispatcher is handed it too.
    void setRunningScene(Scene* scene);
    void setNextScene();
    void purgeScenes();
    /// After a scene change: the textures and frames only the old scene used, and the heap
    /// they freed, go back to the system.
    void purgeUnusedResources();

    RefPtr<Scene> m_runningScene;
    Scene* m_nextScene = nullptr; ///< one of m_sceneStack
    std::vector<RefPtr<Scene>> m_sceneStack;
    bool m_cleanupOldScene = false;
    bool m_nextDeltaTimeZero = false;

    bool m_paused = false;
    bool m_animating = true;
    bool m_purgeRequested = false;
    bool m_ended = false;
    double m_animationInterval = 1.0 / 60.0;
    uint64_t m_totalFrames = 0;
    float m_deltaTime = 0.0f;

    bool m_redrawRequested = true;
    bool m_lastFrameDrawn = false;
    uint64_t m_lastFrameSignature = 0;
    uint64_t m_generationAfterLastFrame = 0;
    float m_touchSettleSeconds = 0.0f;
    float m_sceneAge = 0.0f; ///< seconds of frames since the running scene changed

    RefPtr<GLView> m_view;
    Renderer* m_renderer = nullptr;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
};

} // namespace engine
