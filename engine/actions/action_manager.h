#pragma once

#include <vector>

namespace engine {

class Action;
class Node;

// Runs every node's actions once per frame. Several actions on one node run
// side by side, applied each frame in the order they were started (the later
// one last). Stopping leaves the node's properties where they are. A node
// removed from its parent inside its own action's callback stays alive until
// the manager is done with it (the manager retains a target while it steps it).
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // An action already running on a node is run as a copy on the next one.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* actionByTag(int tag, Node* target) const;
    unsigned runningActionCount(Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Stops and drops every action (the director's teardown).
    void removeAll();

    void update(float dt);
    // Is any action running (not paused, not stopped)?
    bool hasRunningActions() const;

private:
    struct Running {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
    };
    void stopEntry(Running& entry);
    void dropRemoved();

    std::vector<Running> running_;
    bool updating_ = false;
};

}  // namespace engine
