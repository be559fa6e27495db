#pragma once

#include "Action.h"
#include "RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs its actions one after another. Each begins in the step in which the
// one before it ends, with the time that step had left; instant ones apply
// in that same step.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);

    void startWithTarget(Node* target) override;
    void step(double seconds) override;
    void stop() override;
    double duration() const override { return duration_; }

private:
    explicit Sequence(const std::vector<Action*>& actions);

    std::vector<RefPtr<Action>> actions_;
    std::size_t current_ = 0;
    double duration_ = 0;
};

// Runs its action again and again, each round starting with the time the
// last one left over, so the rounds never drift. A round of zero length
// runs once a frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);

    void startWithTarget(Node* target) override;
    void step(double seconds) override;
    void stop() override;
    double duration() const override { return -1; }

private:
    explicit RepeatForever(Action* action) : inner_(action) {}

    RefPtr<Action> inner_;
};

} // namespace engine
