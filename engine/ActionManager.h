#pragma once

#include "Action.h"
#include "RefPtr.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Steps every running action once a frame, target by target in the order
// the targets got their first action. Targets that are not part of the
// running scene wait.
class ActionManager {
public:
    // Starts the action now: it reads its starting values, and if the
    // target is running, its instant part applies at once.
    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    std::size_t numberOfActions(const Node* target) const;
    std::size_t targetCount() const { return actions_.size(); }

    void update(double seconds);
    // While paused, `addAction` only starts actions; they first step with the frame loop.
    void setPaused(bool paused) { paused_ = paused; }

private:
    void dropFinished(Node* target);

    std::unordered_map<const Node*, std::vector<RefPtr<Action>>> actions_;
    std::vector<Node*> order_;
    std::vector<RefPtr<Action>> stepping_;
    // Actions added by another action's call-back during this update.
    std::vector<const Action*> addedDuringUpdate_;
    bool updating_ = false;
    bool paused_ = false;
};

} // namespace engine
