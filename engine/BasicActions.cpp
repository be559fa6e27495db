/*
 * Changes a node's position, angle, scale or opacity over time, waits, or calls a function. A new
 * action from create goes through autoreleased; startWithTarget then reads the node's present
 * state as the starting point, and update sets the state for a progress t that ends at 1. Because
 * the start is read there and not in create, an action built early goes on from wherever the node
 * has got to by then.
 */
#include "BasicActions.h"

#include "Node.h"

#include <cmath>

namespace engine {

namespace {
float lerp(float from, float to, float t) { return from + (to - from) * t; }
} // namespace

MoveTo* MoveTo::create(float seconds, Vec2 destination)
{
    return autoreleased(new MoveTo(seconds, destination));
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t)
{
    // The destination is set directly at the end, since the interpolated value can miss it by a
    // rounding error.
    getTarget()->setPosition(t >= 1 ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

RotateTo* RotateTo::create(float seconds, float degrees)
{
    return autoreleased(new RotateTo(seconds, degrees));
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Drops whole turns and keeps the sign: 730 starts at 10, -370 at -10.
    start_ = std::fmod(target->getRotation(), 360.0f);
    distance_ = end_ - start_;
    // From 350 to 10 the distance is -340, so 360 is added and the node turns 20 degrees onward.
    if (distance_ > 180) {
        distance_ -= 360;
    } else if (distance_ < -180) {
        distance_ += 360;
    }
}

// The turn from 350 to 10 runs up to 370; setting end_ last leaves the node at 10, the angle asked
// for.
void RotateTo::update(float t) { getTarget()->setRotation(t >= 1 ? end_ : start_ + distance_ * t); }

RotateBy* RotateBy::create(float seconds, float degrees)
{
    return autoreleased(new RotateBy(seconds, degrees));
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// Nothing is wrapped here, so a delta of 720 really turns twice.
void RotateBy::update(float t) { getTarget()->setRotation(start_ + delta_ * t); }

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return autoreleased(new ScaleTo(seconds, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (t >= 1) {
        getTarget()->setScale(endX_, endY_);
    } else {
        getTarget()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
    }
}

FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return autoreleased(new FadeTo(seconds, opacity));
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    // Rounded, as the cast alone would cut off the fraction: 255 to 0 at half time is 127.5 and
    // gives 128.
    getTarget()->setOpacity(static_cast<std::uint8_t>(std::lround(lerp(start_, end_, t))));
}

FadeIn* FadeIn::create(float seconds)
{
    return autoreleased(new FadeIn(seconds));
}

FadeOut* FadeOut::create(float seconds)
{
    return autoreleased(new FadeOut(seconds));
}

DelayTime* DelayTime::create(float seconds)
{
    return autoreleased(new DelayTime(seconds));
}

CallFunc* CallFunc::create(std::function<void()> function)
{
    return autoreleased(new CallFunc(std::move(function)));
}

void CallFunc::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Cleared at each start, so an action that is started again calls its function again.
    called_ = false;
}

void CallFunc::update(float)
{
    if (!called_ && function_) {
        // Marked before the call, so an update reached from inside the function does not call it a
        // second time.
        called_ = true;
        function_();
    }
}

} // namespace engine
