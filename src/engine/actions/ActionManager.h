#pragma once
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs every node's actions once per frame. Holds a reference to each running
/// action; a target is not retained (a destroyed node's actions go with it).
/// Actions may be added or removed from inside a running action or callback.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    /// The first action with the tag.
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    /// Some action of an unpaused target will step on the next update.
    bool hasRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element;
    Element* find(const Node* target) const;
    void removeAt(Element* element, size_t index);
    void purgeEmpty();

    std::unordered_map<const Node*, std::unique_ptr<Element>> m_elements;
    std::vector<Element*> m_order; ///< targets in the order they first got an action
    int m_walking = 0;
};

} // namespace engine
