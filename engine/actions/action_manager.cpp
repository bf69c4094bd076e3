/*
 * Keeps one ordered list of running actions and steps the live, unpaused ones in each update. An
 * action is retained when added and released when its entry is dropped. Removal has two stages:
 * stopEntry marks the entry and stops the action, then dropRemoved erases marked entries, at once
 * when idle or at the end of the pass during update. Indexes therefore stay valid while steps add
 * or remove actions.
 */
#include "engine/actions/action_manager.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::~ActionManager() { removeAll(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    bool alreadyRunning = std::any_of(running_.begin(), running_.end(),
                                      [action](const Running& entry) { return entry.action == action && !entry.removed; });
    // An action holds a single target, so a second run needs a copy. The caller's pointer still
    // names the first run: removeAction with it stops that run, not the copy.
    if (alreadyRunning) action = action->clone();
    action->retain();
    action->startWithTarget(target);
    running_.push_back({action, target, paused, false});
}

void ActionManager::stopEntry(Running& entry) {
    entry.removed = true;
    entry.action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (Running& entry : running_)
        if (entry.action == action && !entry.removed) {
            stopEntry(entry);
            break;
        }
    if (!updating_) dropRemoved();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Running& entry : running_)
        if (entry.target == target && !entry.removed) stopEntry(entry);
    if (!updating_) dropRemoved();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Running& entry : running_)
        if (entry.target == target && !entry.removed && entry.action->tag() == tag) {
            stopEntry(entry);
            break;
        }
    if (!updating_) dropRemoved();
}

Action* ActionManager::actionByTag(int tag, Node* target) const {
    for (const Running& entry : running_)
        if (entry.target == target && !entry.removed && entry.action->tag() == tag) return entry.action;
    return nullptr;
}

unsigned ActionManager::runningActionCount(Node* target) const {
    return static_cast<unsigned>(std::count_if(running_.begin(), running_.end(), [target](const Running& entry) {
        return entry.target == target && !entry.removed;
    }));
}

// Flags only the entries present now; one added later follows its own paused argument.
void ActionManager::pauseTarget(Node* target) {
    for (Running& entry : running_)
        if (entry.target == target) entry.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    for (Running& entry : running_)
        if (entry.target == target) entry.paused = false;
}

void ActionManager::removeAll() {
    for (Running& entry : running_)
        if (!entry.removed) stopEntry(entry);
    if (!updating_) dropRemoved();
}

void ActionManager::update(float dt) {
    updating_ = true;
    // By index: actions started during the pass are appended and take their
    // first step in it, like actions started earlier in the frame.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (running_[i].removed || running_[i].paused) continue;
        // Copied out because a step may add actions, and the growing list can move its entries.
        Action* action = running_[i].action;
        Node* target = running_[i].target;
        // The step may remove the node from its parent (its last owner).
        target->retain();
        action->step(dt);
        // The step may already have stopped its own entry; the check keeps stop() from running
        // twice.
        if (!running_[i].removed && action->isDone()) stopEntry(running_[i]);
        target->release();
    }
    updating_ = false;
    dropRemoved();
}

void ActionManager::dropRemoved() {
    std::vector<Action*> finished;
    // Pointers are gathered here because remove_if leaves the tail unspecified. With A, B, C and B
    // marked, finished holds B and the list keeps A, C in order.
    auto kept = std::remove_if(running_.begin(), running_.end(), [&finished](const Running& entry) {
        if (entry.removed) finished.push_back(entry.action);
        return entry.removed;
    });
    running_.erase(kept, running_.end());
    // Released after the list is consistent: a freed action may free others.
    for (Action* action : finished) action->release();
}

bool ActionManager::hasRunningActions() const {
    return std::any_of(running_.begin(), running_.end(),
                       [](const Running& entry) { return !entry.removed && !entry.paused; });
}

}  // namespace engine
