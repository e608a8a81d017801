#pragma once
// Node: the element of the scene tree.
//
//   --- creation ---      create, init
//   --- tree ---          children ordered by (local z-order, arrival), tag, name, removal
//   --- geometry ---      position, anchor, content size, scale, rotation, skew, visibility
//   --- transforms ---    node <-> parent <-> world, bounding box, point conversions
//   --- stage ---         onEnter / onExit and their transition forms, cleanup, pause/resume
//   --- actions ---       runAction, stopAction*, getActionByTag
//   --- scheduling ---    scheduleUpdate, schedule, scheduleOnce, unschedule
//   --- colour ---        colour and opacity with cascading to children
//   --- user values ---   user data (an int) and user object (retained)
//   --- drawing ---       visit / draw
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vector.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;
class Touch;

/// A member function a node schedules: `schedule(schedule_selector(MyLayer::tick), 0.5f)`.
using SEL_SCHEDULE = void (Ref::*)(float);
#define schedule_selector(_SELECTOR) static_cast<::engine::SEL_SCHEDULE>(&_SELECTOR)

/// Repeat count meaning "until unscheduled".
constexpr unsigned kRepeatForever = 0xffffffffu;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // --- creation ---
    /// Returns an autoreleased node; the parent owns it once added.
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- tree ---
    /// The short forms keep the child's own z-order, tag and name and go through the
    /// name form, so a subclass that overrides the tag and name forms sees every add.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    /// Children in drawing order: by local z-order, then by arrival.
    const std::vector<Node*>& getChildren() const { return m_children.asStdVector(); }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }
    /// The first child with this tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    template <typename T>
    T getChildByTag(int tag) const {
        return dynamic_cast<T>(getChildByTag(tag));
    }
    /// The scene this node is in (walking up), or null.
    Scene* getScene() const;

    /// Clean-up stops the removed node's actions and schedules (and its children's).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    /// Moves the child to its new z-order; it counts as the latest arrival there.
    virtual void reorderChild(Node* child, int localZOrder);

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    /// Reorders within the parent (as reorderChild does).
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    /// Arrival stamp among siblings of the same z-order (larger = later).
    uint64_t getOrderOfArrival() const { return m_orderOfArrival; }

    // --- geometry ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }

    /// Normalised: (0, 0) bottom-left, (1, 1) top-right of the content size.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    /// The anchor in the node's own units (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    /// When ignored, the position places the node's bottom-left corner; scale and
    /// rotation still turn around the anchor.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    virtual const Size& getContentSize() const { return m_contentSize; }

    void setScale(float scale) { setScale(scale, scale); }
    virtual void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, m_scaleY); }
    void setScaleY(float scaleY) { setScale(m_scaleX, scaleY); }
    /// The x scale (callers use it when both are equal).
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    /// Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    /// Degrees.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    virtual bool isVisible() const { return m_visible; }

    // --- transforms ---
    /// Maps this node's points into its parent's coordinates.
    virtual AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    /// Maps this node's points into world (design) coordinates, through every ancestor.
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    /// The content rectangle (0, 0, content size) in the parent's coordinates.
    virtual Rect getBoundingBox() const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The AR forms measure node points from the anchor instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- stage ---
    /// Entering: the node is marked running and resumed, then its children enter. A
    /// subclass that does its own work before calling the base is therefore ready
    /// before any child enters.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    /// Leaving: the node is paused and marked not running, then its children leave.
    virtual void onExit();
    /// Stops this node's and its descendants' actions and schedules.
    virtual void cleanup();
    /// True while the node is part of the running scene's tree.
    bool isRunning() const { return m_running; }
    /// Pauses this node's schedules, actions and touch/key listeners (not the children's).
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return m_paused; }

    // --- actions ---
    /// Runs the action on this node (retained by the action manager until it ends);
    /// it waits while the node is not on stage. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling ---
    /// Calls update(dt) every frame while this node is not paused.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    /// Key-identified callbacks; scheduling an existing key again changes its timing.
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    /// Runs `repeat` + 1 times (kRepeatForever: until unscheduled), first after `delay`, then every `interval`.
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

    /// Member-function forms; the selector is the key.
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void unschedule(SEL_SCHEDULE selector);
    bool isScheduled(SEL_SCHEDULE selector) const;

    /// Every schedule of this node, per-frame update included.
    void unscheduleAllCallbacks();

    // --- colour ---
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    /// When enabled, children show their own values multiplied by this node's displayed ones.
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColor; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    /// Recomputes the displayed values from the parent's, down the cascade.
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- user values ---
    void setUserData(int value) { m_userData = value; }
    int getUserData() const { return m_userData; }
    /// Retained; replacing or destroying the node releases the old one.
    void setUserObject(Ref* object);
    Ref* getUserObject() const { return m_userObject.get(); }

    // --- drawing ---
    /// Skips invisible nodes; draws children with z < 0, then itself, then the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    /// Draws this node only. Default: nothing.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    Node();
    friend struct Creation;
    /// Hook for visual nodes: the displayed colour or opacity changed.
    virtual void onDisplayedColorChanged() {}
    void setParent(Node* parent) { m_parent = parent; }

private:
    bool addChildHelper(Node* child, int localZOrder, const std::string& name);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, size_t index, bool cleanup);
    void applyParentColours(Node* child) const;
    static std::string selectorKey(SEL_SCHEDULE selector);

    Vector<Node*> m_children;
    Node* m_parent = nullptr;
    int m_tag = kInvalidTag;
    std::string m_name;
    int m_localZOrder = 0;
    uint64_t m_orderOfArrival = 0;

    Vec2 m_position;
    Vec2 m_anchorPoint;
    bool m_ignoreAnchorPointForPosition = false;
    Size m_contentSize;
    float m_scaleX = 1.0f, m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f, m_skewY = 0.0f;
    bool m_visible = true;

    bool m_running = false;
    bool m_paused = true;

    Color3B m_color = Color3B::white();
    Color3B m_displayedColor = Color3B::white();
    uint8_t m_opacity = 255;
    uint8_t m_displayedOpacity = 255;
    bool m_cascadeColor = false;
    bool m_cascadeOpacity = false;

    int m_userData = 0;
    RefPtr<Ref> m_userObject;
};

} // namespace engine
