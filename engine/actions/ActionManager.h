#pragma once

#include "engine/base/Ref.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

class Action;
class Node;

// Runs the actions of every node. Actions hold their target; removal during a step
// marks the action and a sweep after the step drops it.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target now; its first step is the next update.
    void addAction(Ptr<Action> action, Node* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);

    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;
    // Pauses every target that has running actions; returns exactly those it paused.
    std::vector<Ptr<Node>> pauseAllRunningActions();
    void resumeTargets(const std::vector<Ptr<Node>>& targets);

    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace eng
