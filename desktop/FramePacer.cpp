/*
 * Spaces frames a fixed step apart on a monotonic clock, which changes of the system time cannot
 * disturb.
 */
#include "FramePacer.h"

#include <chrono>
#include <thread>

double FramePacer::nextDue(double now)
{
    // With a step of 10 after a frame due at 100, one ready at 105 is due at 110, one ready at 125
    // at 125.
    due_ = due_ < 0 ? now : due_ + step_;
    if (due_ < now) {
        due_ = now;
    }
    return due_;
}

double secondsNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void restUntil(double due)
{
    const double left = due - secondsNow();
    if (left > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(left));
    }
}
