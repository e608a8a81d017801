// The engine demo that `salon` shows until the game's application delegate exists.
// The game replaces it: delete this file and define createApplicationDelegate()
// in src/game/app/ (the salon program links the game library).
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

using namespace engine;

// Builds one scene of animated squares and a touch-following marker, and logs launches, touches
// and background changes. It keeps no members: the listeners hold what they need by capture, and
// the rest is reached through the Director.
class DemoDelegate : public ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override {
        Director* director = Director::getInstance();
        director->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::NoBorder);
        director->setAnimationInterval(1.0 / 60.0);
        director->runWithScene(makeScene());
        log("demo: launched");
        return true;
    }
    // The desktop loop asks the Director whether it is animating, and waits on events instead of
    // polling while it is not.
    void applicationDidEnterBackground() override {
        Director::getInstance()->stopAnimation();
        log("demo: background");
    }
    void applicationWillEnterForeground() override {
        Director::getInstance()->startAnimation();
        log("demo: foreground");
    }

private:
    // Layers are stacked by z-order: background at -1, squares at 1, the touch marker at 2, so the
    // marker stays visible over a square.
    static Scene* makeScene() {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(40, 44, 70, 255)), -1);

        // Three squares that keep moving, so frames show the action system at work.
        const Color4B colours[] = {Color4B(240, 110, 150, 255), Color4B(120, 200, 230, 255),
                                   Color4B(250, 210, 90, 255)};
        for (int i = 0; i < 3; ++i) {
            LayerColor* square = LayerColor::create(colours[i], 80, 80);
            // The squares start at x = 100, 270 and 440, which leaves 90 units between neighbours
            // of width 80.
            square->setPosition(Vec2(100.0f + 170.0f * i, 420.0f));
            // The jump has no net displacement, so each repeat starts where the last one did and
            // the square never drifts. The cycles, pause included, last 1.1, 1.3 and 1.5 seconds,
            // which keeps the squares out of step.
            square->runAction(RepeatForever::create(Sequence::create(
                {JumpBy::create(0.8f + 0.2f * i, Vec2(0, 0), 120.0f, 1), DelayTime::create(0.3f)})));
            scene->addChild(square, 1);
        }

        LayerColor* finger = LayerColor::create(Color4B(255, 255, 255, 255), 40, 40);
        // With the anchor respected and set to the middle, setPosition() places the square's
        // centre, not its corner, under the touch.
        finger->ignoreAnchorPointForPosition(false);
        finger->setAnchorPoint(Vec2(0.5f, 0.5f));
        finger->setPosition(Vec2(320, 200));
        finger->setName("finger");
        scene->addChild(finger, 2);

        auto* touches = EventListenerTouchOneByOne::create();
        touches->setSwallowTouches(true);
        touches->onTouchBegan = [finger](Touch* touch, Event*) {
            const Vec2 p = touch->getLocation();
            log("demo: touch began at %.0f %.0f", p.x, p.y);
            // An earlier glide may still be running; two MoveTo actions would pull the marker
            // toward different points.
            finger->stopAllActions();
            finger->runAction(MoveTo::create(0.2f, p));
            // Accepting the touch is what makes its later move and end events come to this
            // listener.
            return true;
        };
        touches->onTouchMoved = [finger](Touch* touch, Event*) {
            // The glide begun on touch-down would otherwise go on setting the position and fight
            // the direct placement.
            finger->stopAllActions();
            finger->setPosition(touch->getLocation());
        };
        touches->onTouchEnded = [](Touch* touch, Event*) {
            log("demo: touch ended at %.0f %.0f", touch->getLocation().x, touch->getLocation().y);
        };
        // The callbacks capture `finger` as a raw pointer, so the listener is tied to that same
        // node and must not be used after the node is gone.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, finger);

        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [](KeyCode code, Event*) {
            // Acts on release, so holding the key down does not end the demo. After end(), the
            // host's loop sees hasEnded() and stops.
            if (code == KeyCode::Back) {
                log("demo: back key, ending");
                Director::getInstance()->end();
            }
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        return scene;
    }
};

} // namespace

// The caller takes ownership: EngineRuntime's constructor wraps the result in a unique_ptr.
engine::ApplicationDelegate* engine::createApplicationDelegate() { return new DemoDelegate(); }
