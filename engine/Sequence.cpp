/*
 * Chains actions so that time left over by one is spent on the next within the same step. Both
 * classes step the current action, stop there if it is unfinished, and otherwise take its
 * leftover() and start the next action or round.
 */
#include "Sequence.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }

Sequence* Sequence::create(const std::vector<Action*>& actions) { return autoreleased(new Sequence(actions)); }

Sequence::Sequence(const std::vector<Action*>& actions)
{
    for (Action* action : actions) {
        if (action) {
            actions_.emplace_back(action);
            // Endless actions report a negative duration, which adds nothing to the sum.
            duration_ += action->duration() > 0 ? action->duration() : 0;
        }
    }
}

void Sequence::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    current_ = 0;
    if (actions_.empty()) {
        return;
    }
    actions_[0]->startWithTarget(target);
}

void Sequence::step(double seconds)
{
    if (isDone()) {
        return;
    }
    if (actions_.empty()) {
        finish(seconds);
        return;
    }
    double remaining = seconds;
    for (;;) {
        Action& action = *actions_[current_];
        action.step(remaining);
        // A call-back may have stopped this very sequence.
        if (isStopped() || !action.isDone()) {
            return;
        }
        // With actions of 0.3 s and 0.5 s, a first step of 0.4 s leaves 0.1 s, which the second
        // action receives on the next turn.
        remaining = action.leftover();
        if (++current_ == actions_.size()) {
            finish(remaining);
            return;
        }
        actions_[current_]->startWithTarget(getTarget());
    }
}

void Sequence::stop()
{
    Action::stop();
    // current_ equals the size once the last action has finished, and also when the sequence is
    // empty; there is then nothing to stop.
    if (current_ < actions_.size()) {
        actions_[current_]->stop();
    }
}

RepeatForever* RepeatForever::create(Action* action) { return autoreleased(new RepeatForever(action)); }

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(double seconds)
{
    double remaining = seconds;
    for (;;) {
        inner_->step(remaining);
        // Tested before restarting, so a call-back that stops this action does not set off another
        // round.
        if (isStopped() || !inner_->isDone()) {
            return;
        }
        remaining = inner_->leftover();
        inner_->startWithTarget(getTarget());
        // The next round starts in this step too, so that its instant
        // actions apply on time; but a round that takes no time waits.
        if (inner_->duration() <= kTimeEpsilon) {
            // Without this return, a zero-length round would use up no time and the loop would
            // never end.
            return;
        }
    }
}

void RepeatForever::stop()
{
    Action::stop();
    inner_->stop();
}

} // namespace engine
