// The frame loop's cost with 2,000 nodes each running a sequence of actions and a
// per-frame update, as a ratio against an empty frame loop timed in the same run.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace engine;

// Each call of the benchmark first averages 2,000 frames of a bare scene, then starts a second
// scene, fills it with nodes and times one frame per iteration. Both scenes come from the same
// start routine and are driven by the same fixed time step, so the added nodes account for the
// difference. The director is shared by the whole process, so the empty measurement has to finish
// before the second start resets it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kNodes = 2000;

/// Seconds per frame of `frames` frames of whatever scene is running.
double secondsPerFrame(int frames) {
    Director* director = Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) director->mainLoop(kFrame);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

Scene* startScene() {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(GLView::createWithFrameSize("bench", Size(640, 960)));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // Runs one frame here so that the cost of entering the scene stays out of the caller's timing.
    director->mainLoop(kFrame);
    return scene;
}

class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->init();
        t->autorelease();
        return t;
    }
    void update(float dt) override { m_total += dt; }

private:
    float m_total = 0.0f;
};

void BM_FrameLoopWith2000ActingNodes(benchmark::State& state) {
    startScene();
    const double empty = secondsPerFrame(2000);

    Scene* scene = startScene();
    for (int i = 0; i < kNodes; ++i) {
        Ticker* node = Ticker::create();
        // Integer division starts a new row every 640 nodes: node 1999 lands at x 79, y 300.
        node->setPosition(float(i % 640), float(i / 640 * 100));
        scene->addChild(node, i % 7);
        node->scheduleUpdate();
        // One pass lasts 0.5 + 0.25 + 0.1 + 0.5 + 0.25 = 1.6 s, about 96 frames, and the opposite
        // moves cancel out, so nodes don't drift however long the run.
        node->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(0.5f, Vec2(10, 0)), ScaleTo::create(0.25f, 1.5f), DelayTime::create(0.1f),
             CallFunc::create([] {}), MoveBy::create(0.5f, Vec2(-10, 0)), ScaleTo::create(0.25f, 1.0f)})));
    }
    Director* director = Director::getInstance();
    // The first frame with the nodes in place is left untimed.
    director->mainLoop(kFrame);

    double loaded = 0.0;
    int frames = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        director->mainLoop(kFrame);
        loaded += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    state.counters["ratio_vs_empty_loop"] = (loaded / frames) / empty;
    state.counters["empty_loop_ns"] = empty * 1e9;
    director->reset();
}
BENCHMARK(BM_FrameLoopWith2000ActingNodes)->Unit(benchmark::kMicrosecond);

} // namespace
