#pragma once

#include "Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Time is measured in seconds and
// advanced in the frame's fixed steps; an action that reaches its end hands
// the rest of the step on (see `leftover`), so that chained actions neither
// lose nor repeat a frame.
class Action : public Ref {
public:
    // Begins (or begins again) on `target`, reading its starting values now.
    virtual void startWithTarget(Node* target);
    // Advances by `seconds`; zero-length actions complete on a step of 0.
    virtual void step(double seconds) = 0;
    virtual void stop() { stopped_ = true; }
    virtual double duration() const = 0;

    bool isDone() const { return done_; }
    bool isStopped() const { return stopped_; }
    // Time left over from the step in which the action completed.
    double leftover() const { return leftover_; }
    Node* getTarget() const { return target_; }

protected:
    Action() = default;

    void finish(double leftover)
    {
        done_ = true;
        leftover_ = leftover > kTimeEpsilon ? leftover : 0;
    }

    // Differences below this are rounding, not time: a 3 s action stepped
    // 180 times by 1/60 s ends on the 180th step.
    static constexpr double kTimeEpsilon = 1e-6;

private:
    Node* target_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;
    double leftover_ = 0;
};

// An action of fixed length that moves from its start (t = 0) to its end
// (t = 1). Zero-length ones apply their end at once.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    void step(double seconds) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

protected:
    explicit ActionInterval(double duration) : duration_(duration > 0 ? duration : 0) {}
    virtual void update(float t) = 0;

private:
    double duration_;
    double elapsed_ = 0;
};

} // namespace engine
