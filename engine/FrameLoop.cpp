#include "FrameLoop.h"

#include "Director.h"

#include <algorithm>

namespace engine {

void FrameLoop::advance(double realSeconds, const std::function<void(double step)>& afterEach)
{
    Director* director = Director::getInstance();
    const double step = director->getAnimationInterval();
    constexpr int kMostFramesMadeUp = 5;
    // A screen's clock counts whole nanoseconds, so that a 60 Hz frame is a
    // hair short of the step: it still counts as one, or every so often a
    // frame would play nothing and the next two.
    constexpr double kHair = 1e-6;
    unspent_ = std::min(unspent_ + realSeconds, step * kMostFramesMadeUp);
    while (unspent_ >= step - kHair) {
        unspent_ -= step;
        director->mainLoop();
        if (afterEach) {
            afterEach(step);
        }
    }
}

} // namespace engine
