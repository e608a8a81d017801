/*
 * Keeps the scene tree and carries state through it: entering and leaving the stage, transforms,
 * colour and drawing. A parent retains its children in a list sorted by z-order and then arrival,
 * while the link back to the parent is a bare pointer that is cleared on removal. Adding a child
 * to a running parent makes it enter at once; removing it makes it exit first and then, if asked,
 * clean up. Actions and schedules live in the Stage's managers, keyed by node, and are paused and
 * resumed as the node exits and enters. Transforms are computed on demand, but displayed colours
 * are stored and pushed down on change.
 */
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// One counter serves all parents, so stamps are unique across the tree. The first is 1, and 0
// marks a node that was never inserted.
uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// Fetched from the Stage on each use, so entering, exiting, cleanup, actions and schedules all
// need a Stage to exist.
Scheduler* scheduler() { return Stage::get()->getScheduler(); }
ActionManager* actionManager() { return Stage::get()->getActionManager(); }

} // namespace

Node::Node() = default;

Node::~Node() {
    // Children outlive nothing of ours: they lose their parent first, so nothing
    // walks up into a half-destroyed node.
    for (Node* child : m_children) child->m_parent = nullptr;
    m_children.clear();
    // The test lets a node be destroyed when there is no Stage.
    if (Stage* stage = Stage::get()) stage->forgetNode(this);
}

Node* Node::create() { return engine::create<Node>(); }

bool Node::init() { return true; }

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0, child ? child->m_name : ""); }

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_name : ""); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    // The tag is written only after a successful add, so a rejected child keeps its old one.
    if (addChildHelper(child, localZOrder, child ? child->m_name : "")) child->m_tag = tag;
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) { addChildHelper(child, localZOrder, name); }

// A rejected child is left untouched, as all checks come before the first write. The order after
// them matters: the child is in the list, has its parent and shows its cascaded colours before
// onEnter runs, so its own enter code can already use getParent and getScene.
bool Node::addChildHelper(Node* child, int localZOrder, const std::string& name) {
    if (!child) {
        ENGINE_ASSERT(false, "Argument must be non-nil");
        return false;
    }
    if (child->m_parent) {
        ENGINE_ASSERT(false, "child already added. It can't be added again");
        return false;
    }
    if (child == this) {
        ENGINE_ASSERT(false, "a node can't be its own child");
        return false;
    }
    child->m_name = name;
    insertChild(child, localZOrder);
    child->m_parent = this;
    applyParentColours(child);
    // With the parent already on stage there is no transition to wait for, so both enter steps run
    // back to back. Otherwise the child enters later, with the parent's own onEnter.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return true;
}

// Keeps the list sorted without a separate sort. With siblings at z -1, 0, 0 and 2, a new child at
// z 0 goes to index 3, after both equals and before the 2. The parent link is left to the caller.
void Node::insertChild(Node* child, int localZOrder) {
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = nextArrival();
    // Arrival stamps only grow, so the child goes after every sibling with z <= its own.
    auto it = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
                               [](int z, const Node* n) { return z < n->m_localZOrder; });
    m_children.insert(static_cast<size_t>(it - m_children.begin()), child);
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children) {
        if (child->m_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children) {
        if (child->m_name == name) return child;
    }
    return nullptr;
}

// Climbs to the root and tests its type, so a tree whose root is not a Scene gives null. A Scene
// without a parent returns itself.
Scene* Node::getScene() const {
    const Node* node = this;
    while (node->m_parent) node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

// Needs index to be the child's current place in the list. The exit steps run only on a running
// parent, but cleanup runs whenever it is asked for.
void Node::detachChild(Node* child, size_t index, bool cleanup) {
    // Leave the stage while still in the tree, as a visitor of the exit would expect.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the actions and schedules stay registered, so a node that is kept alive and
    // added again carries on with them once onEnter resumes it.
    if (cleanup) child->cleanup();
    // onExit may have changed the children; look the child up again.
    if (index >= m_children.size() || m_children[index] != child) {
        auto it = std::find(m_children.begin(), m_children.end(), child);
        // The child was already taken out during its own callbacks, so there is nothing left to
        // detach.
        if (it == m_children.end()) return;
        index = static_cast<size_t>(it - m_children.begin());
    }
    // Cleared before the erase, since the child may no longer exist after it.
    child->m_parent = nullptr;
    m_children.erase(index); // may be the child's last reference
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        log("removeChildByTag(tag = %d): child not found!", tag);
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    Node* child = getChildByName(name);
    if (!child) {
        log("removeChildByName(name = %s): child not found!", name.c_str());
        return;
    }
    removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Reads the list afresh each round, so changes made by exit callbacks are seen. An override of
    // removeChild must really remove the child, or this loop never ends.
    while (!m_children.empty()) {
        removeChild(m_children.back(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

// Changes only the drawing order: the child keeps its parent and gets no exit or enter calls. The
// new arrival stamp puts it last among equals, so with A and B both at z 0, reordering A to 0
// gives B, A.
void Node::reorderChild(Node* child, int localZOrder) {
    const long index = m_children.getIndex(child);
    if (index < 0) {
        ENGINE_ASSERT(false, "reorderChild: not a child of this node");
        return;
    }
    const RefPtr<Node> keep(child); // between leaving its place and taking the new one
    m_children.erase(static_cast<size_t>(index));
    insertChild(child, localZOrder);
}

// With a parent the change must go through reorderChild to keep the list sorted. Without one the
// value is just stored, and the short addChild form uses it later.
void Node::setLocalZOrder(int localZOrder) {
    if (m_parent) {
        m_parent->reorderChild(this, localZOrder);
    } else {
        m_localZOrder = localZOrder;
    }
}

// --- geometry ---

void Node::setPosition(const Vec2& position) { m_position = position; }

void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}

void Node::ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }

void Node::setContentSize(const Size& size) { m_contentSize = size; }

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
}

void Node::setRotation(float degrees) { m_rotation = degrees; }

void Node::setSkewX(float degrees) { m_skewX = degrees; }

void Node::setSkewY(float degrees) { m_skewY = degrees; }

// --- transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    // The steps run in a fixed order: anchor to the origin, scale, skew, rotate, then move to the
    // position. Shifting the anchor to the origin first is what makes scale, skew and rotation
    // pivot on it.
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = m_position;
    // Cancels the anchor shift below. With size 200 x 100, anchor (0.5, 0.5) and position (10,
    // 20), the anchor goes to (110, 70), so the unscaled bottom-left corner lands on (10, 20).
    if (m_ignoreAnchorPointForPosition) position += anchor;

    // Clockwise rotation of the local frame, as the y axis grows upwards.
    const float radians = -m_rotation * kDegreesToRadians;
    const float cr = std::cos(radians), sr = std::sin(radians);
    AffineTransform t =
        AffineTransform::translation(-anchor.x, -anchor.y).then(AffineTransform::scaling(m_scaleX, m_scaleY));
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        // A skewX of 45 degrees has a tangent of 1, so a point 10 units above the anchor moves 10
        // units to the right.
        t = t.then(AffineTransform(1.0f, std::tan(m_skewY * kDegreesToRadians), std::tan(m_skewX * kDegreesToRadians),
                                   1.0f, 0.0f, 0.0f));
    }
    // At 90 degrees cr is about 0 and sr is -1, so (1, 0) maps to (0, -1): what pointed right now
    // points down.
    if (m_rotation != 0.0f) t = t.then(AffineTransform(cr, sr, -sr, cr, 0.0f, 0.0f));
    return t.then(AffineTransform::translation(position.x, position.y));
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent's transform is applied after those below it. Nothing is cached, so the cost
    // grows with the depth of the node.
    for (const Node* p = m_parent; p; p = p->m_parent) t = t.then(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().apply(Rect(0, 0, size.width, size.height));
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is taken off after the conversion because it is in node units: with an anchor at
    // (100, 50), the node point (100, 50) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// convertTouchToNodeSpace(AR) are defined with Touch (events/Touch.cpp): touches sit a floor above nodes.

// --- stage ---

namespace {
// Children may add or remove siblings from their own enter/exit; walk a retained copy.
template <typename F>
void forEachChildSafely(const Vector<Node*>& children, const Node* parent, F f) {
    if (children.empty()) return;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the walk must not see the changes
    const Vector<Node*> copy = children;
    for (Node* c : copy) {
        // Skips a child that an earlier sibling's callback removed or moved to another parent.
        // Children added during the walk are not in the copy; addChildHelper makes them enter if
        // the parent is running.
        if (c->getParent() == parent) f(c);
    }
}
} // namespace

void Node::onEnter() {
    // Set before the children enter, so a node added here from a child's onEnter enters straight
    // away.
    m_running = true;
    resume();
    forEachChildSafely(m_children, this, [](Node* c) { c->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely(m_children, this, [](Node* c) { c->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely(m_children, this, [](Node* c) { c->onExitTransitionDidStart(); });
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a node added here during their onExit does not enter a
    // tree that is leaving.
    m_running = false;
    forEachChildSafely(m_children, this, [](Node* c) { c->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSafely(m_children, this, [](Node* c) { c->cleanup(); });
}

void Node::pause() {
    // The flag is kept as well as telling the managers, so that actions and schedules added later
    // also start paused.
    m_paused = true;
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    m_paused = false;
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_ASSERT(false, "Argument must be non-nil");
        return nullptr;
    }
    // Starts paused when the node is off stage or paused. An action given to a node before it is
    // added therefore waits until onEnter calls resume.
    actionManager()->addAction(action, this, !m_running || m_paused);
    return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- scheduling ---

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to this node and does not retain it, so the schedule must
    // end no later than the node.
    scheduler()->scheduleUpdate(this, priority, !m_running || m_paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(callback, this, interval, repeat, delay, !m_running || m_paused, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    scheduler()->scheduleOnce(callback, this, delay, !m_running || m_paused, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }

// Writes each byte as two hex digits, so a 16-byte member pointer gives "selector:" and 32 digits.
// The same selector gives the same key again, which is how unschedule and isScheduled find it.
std::string Node::selectorKey(SEL_SCHEDULE selector) {
    // The member pointer's bytes name it uniquely within this target.
    std::string key = "selector:";
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&selector);
    static const char* const hex = "0123456789abcdef";
    for (size_t i = 0; i < sizeof(selector); ++i) {
        key += hex[bytes[i] >> 4];
        key += hex[bytes[i] & 15];
    }
    return key;
}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    // The selector must be a member of this node's actual class or a base of it: the cast in
    // schedule_selector drops the class, and the call does not check it.
    schedule([this, selector](float dt) { (this->*selector)(dt); }, interval, repeat, delay, selectorKey(selector));
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) {
    scheduleOnce([this, selector](float dt) { (this->*selector)(dt); }, delay, selectorKey(selector));
}

void Node::unschedule(SEL_SCHEDULE selector) { unschedule(selectorKey(selector)); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return isScheduled(selectorKey(selector)); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

// --- colour ---

void Node::setColor(const Color3B& color) {
    m_color = color;
    // White stands for no influence, since multiplying by 255 and dividing by 255 leaves a channel
    // as it was.
    const Color3B parentColor = (m_parent && m_parent->m_cascadeColor) ? m_parent->m_displayedColor : Color3B::white();
    updateDisplayedColor(parentColor);
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
    const uint8_t parentOpacity = (m_parent && m_parent->m_cascadeOpacity) ? m_parent->m_displayedOpacity : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // The product is computed as int, so it can't overflow a byte, and the division rounds down:
    // 200 under a parent's 128 gives 25600 / 255, stored as 100.
    m_displayedColor = Color3B(static_cast<uint8_t>(m_color.r * parentColor.r / 255),
                               static_cast<uint8_t>(m_color.g * parentColor.g / 255),
                               static_cast<uint8_t>(m_color.b * parentColor.b / 255));
    onDisplayedColorChanged();
    // Without cascading the children are still visited, but with white, so they show their own
    // colours.
    const Color3B passOn = m_cascadeColor ? m_displayedColor : Color3B::white();
    for (Node* child : m_children) child->updateDisplayedColor(passOn);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Opacity follows the same rule: 128 under 128 gives 16384 / 255, stored as 64.
    m_displayedOpacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    onDisplayedColorChanged();
    const uint8_t passOn = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(passOn);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    // Runs for both directions: switching on tints the children, switching off passes white and so
    // restores their own colours. This node's displayed colour doesn't depend on the flag.
    const Color3B passOn = m_cascadeColor ? m_displayedColor : Color3B::white();
    for (Node* child : m_children) child->updateDisplayedColor(passOn);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    const uint8_t passOn = m_cascadeOpacity ? m_displayedOpacity : 255;
    for (Node* child : m_children) child->updateDisplayedOpacity(passOn);
}

// Gives a newly added child the same values that the setters would push down, so it doesn't wait
// for the parent's next change.
void Node::applyParentColours(Node* child) const {
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::white());
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
}

// --- user values ---

void Node::setUserObject(Ref* object) { m_userObject = object; }

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Returns before the children, so hiding a node hides its whole subtree.
    if (!m_visible) return;
    const AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    size_t i = 0;
    // Relies on the list being sorted by z. The index carries on into the second loop, so children
    // at z -1, 0 and 3 give the order -1, this node, 0, 3.
    for (; i < m_children.size() && m_children[i]->m_localZOrder < 0; ++i) {
        m_children[i]->visit(renderer, toWorld);
    }
    draw(renderer, toWorld);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, toWorld);
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace engine
