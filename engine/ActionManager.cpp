/*
 * Holds each target's actions and steps them once a frame. A target is in both actions_ and order_
 * or in neither, and leaves both when its list empties. A step can add or remove actions, so
 * update walks copies, and removal marks actions as stopped so that the copies show it.
 */
#include "ActionManager.h"

#include "Node.h"

#include <algorithm>

namespace engine {

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) {
        return;
    }
    auto [entry, isNew] = actions_.try_emplace(target);
    if (isNew) {
        order_.push_back(target);
    }
    entry->second.emplace_back(action);
    if (updating_) {
        addedDuringUpdate_.push_back(action);
    }
    // Starting or stepping may take the action out of its list; these holders keep it and its
    // target alive until the method returns.
    RefPtr<Action> keep(action);
    RefPtr<Node> keepTarget(target);
    action->startWithTarget(target);
    if (target->isRunning() && !paused_) {
        action->step(0);
        // A zero-length action has finished by now and leaves at once instead of waiting for
        // update.
        dropFinished(target);
    }
}

void ActionManager::dropFinished(Node* target)
{
    auto entry = actions_.find(target);
    if (entry == actions_.end()) {
        return;
    }
    std::erase_if(entry->second, [](const RefPtr<Action>& a) { return a->isDone() || a->isStopped(); });
    if (entry->second.empty()) {
        actions_.erase(entry);
        order_.erase(std::find(order_.begin(), order_.end(), target));
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action || !action->getTarget()) {
        return;
    }
    Node* target = action->getTarget();
    auto entry = actions_.find(target);
    if (entry == actions_.end()) {
        return;
    }
    for (const RefPtr<Action>& a : entry->second) {
        if (a.get() == action) {
            a->stop();
        }
    }
    dropFinished(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto entry = actions_.find(target);
    if (entry == actions_.end()) {
        return;
    }
    // Marked before the list is erased, because update may be walking a copy and skips only what
    // is stopped or done.
    for (const RefPtr<Action>& action : entry->second) {
        action->stop();
    }
    actions_.erase(entry);
    order_.erase(std::find(order_.begin(), order_.end(), target));
}

std::size_t ActionManager::numberOfActions(const Node* target) const
{
    auto entry = actions_.find(target);
    return entry == actions_.end() ? 0 : entry->second.size();
}

void ActionManager::update(double seconds)
{
    // Targets and actions added while stepping wait for the next frame.
    updating_ = true;
    const std::vector<Node*> targets = order_;
    for (Node* target : targets) {
        // The copied targets are plain pointers, so each is looked up before use: one dropped
        // earlier in this update is no longer in the map.
        auto entry = actions_.find(target);
        if (entry == actions_.end() || !target->isRunning()) {
            continue;
        }
        RefPtr<Node> keepTarget(target);
        stepping_ = entry->second;
        for (const RefPtr<Action>& action : stepping_) {
            // A target reached later in this pass may have gained actions meanwhile; those are
            // passed over until the next frame.
            const bool waits = !addedDuringUpdate_.empty() &&
                               std::find(addedDuringUpdate_.begin(), addedDuringUpdate_.end(), action.get()) !=
                                   addedDuringUpdate_.end();
            if (!waits && !action->isStopped() && !action->isDone()) {
                action->step(seconds);
            }
        }
        stepping_.clear();
        dropFinished(target);
    }
    addedDuringUpdate_.clear();
    updating_ = false;
}

} // namespace engine
