/*
 * Resets an action's state on each start and turns elapsed seconds into progress from 0 to 1.
 */
#include "Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    done_ = false;
    stopped_ = false;
    leftover_ = 0;
}

void ActionInterval::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(double seconds)
{
    if (isDone()) {
        return;
    }
    elapsed_ += seconds;
    // At 2.5 s of a 2 s action, update gets exactly 1 and 0.5 s is left over; a zero length ends
    // here too, before the division.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1);
        finish(elapsed_ - duration_);
        return;
    }
    update(static_cast<float>(std::clamp(elapsed_ / duration_, 0.0, 1.0)));
}

} // namespace engine
