/*
 * Declares the actions that change one property of a node, and two that change none: a wait and a
 * function call. Each passes its length to ActionInterval and keeps the end value, or the amount
 * to change by, from its construction. The start values are filled in by startWithTarget, so
 * update has meaningful ones only after that call. Constructors are not public, which leaves
 * create as the way to make an action.
 */
#pragma once

#include "Action.h"
#include "Geometry.h"

#include <cstdint>
#include <functional>

namespace engine {

// Goes in a straight line from where the node stands at the start to a fixed point.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 destination);
    void startWithTarget(Node* target) override;

private:
    MoveTo(float seconds, Vec2 destination) : ActionInterval(seconds), end_(destination) {}
    void update(float t) override;
    Vec2 start_, end_;
};

// Turns the shorter way round to an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateTo(float seconds, float degrees) : ActionInterval(seconds), end_(degrees) {}
    void update(float t) override;
    // distance_ is signed: startWithTarget sets it, and a negative one turns the node back towards
    // smaller angles.
    float end_, start_ = 0, distance_ = 0;
};

// Turns by an amount, not to an angle, so the sign gives the direction and more than a full turn
// is carried out.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;

private:
    RotateBy(float seconds, float degrees) : ActionInterval(seconds), delta_(degrees) {}
    void update(float t) override;
    float delta_, start_ = 0;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float seconds, float scale);
    static ScaleTo* create(float seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    ScaleTo(float seconds, float scaleX, float scaleY) : ActionInterval(seconds), endX_(scaleX), endY_(scaleY) {}
    void update(float t) override;
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

// Changes opacity from its current value to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;

protected:
    // Open to subclasses, so that FadeIn and FadeOut can fix the end value.
    FadeTo(float seconds, std::uint8_t opacity) : ActionInterval(seconds), end_(opacity) {}

private:
    void update(float t) override;
    std::uint8_t end_, start_ = 0;
};

// Starts from the node's current opacity like any FadeTo: a node that is already at 255 shows no
// change, so set it lower first.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);

private:
    explicit FadeIn(float seconds) : FadeTo(seconds, 255) {}
};

// Only the opacity goes to 0; the node itself is neither hidden nor removed here.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);

private:
    explicit FadeOut(float seconds) : FadeTo(seconds, 0) {}
};

// Does nothing to the node; its length alone matters.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);

private:
    explicit DelayTime(float seconds) : ActionInterval(seconds) {}
    void update(float) override {}
};

// Calls a function once, taking no time.
class CallFunc : public ActionInterval {
public:
    static CallFunc* create(std::function<void()> function);
    // The object is captured as a bare pointer and not kept alive, so it must still exist when the
    // action runs.
    template <class T>
    static CallFunc* create(T* object, void (T::*method)())
    {
        return create([object, method] { (object->*method)(); });
    }
    void startWithTarget(Node* target) override;

private:
    explicit CallFunc(std::function<void()> function) : ActionInterval(0), function_(std::move(function)) {}
    void update(float t) override;
    std::function<void()> function_;
    bool called_ = false;
};

} // namespace engine
