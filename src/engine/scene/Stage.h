#pragma once
// Stage: what a node reaches beyond its own tree. The director owns all of it and sits above the
// scene graph, so it hands itself over as the stage when it is made; nodes never include it.
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Scheduler;

class Stage {
public:
    /// The stage nodes play on (the director), or null before one is made.
    static Stage* get();

    virtual Scheduler* getScheduler() const = 0;
    virtual ActionManager* getActionManager() const = 0;
    virtual EventDispatcher* getEventDispatcher() const = 0;
    /// The design resolution a full-screen layer or scene takes.
    virtual Size getWinSize() const = 0;
    virtual Size getVisibleSize() const = 0;
    virtual Vec2 getVisibleOrigin() const = 0;
    /// A node is being destroyed: its schedules, actions and event listeners go with it.
    virtual void forgetNode(Node* node) = 0;

protected:
    Stage() = default;
    virtual ~Stage() = default;
    static void set(Stage* stage);
};

} // namespace engine
