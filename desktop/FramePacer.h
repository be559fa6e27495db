#pragma once

// When each frame of the window should begin. Frames are due one step
// apart, counted from the first, so that however long a frame's events,
// stepping and drawing take, the next still begins on time: resting for
// "a step less what this frame took" would leave out whatever was not
// timed, and lets the gaps between presents wander. A frame that ends
// after the next was due lets that one begin at once, and the frames after
// it are counted from there: lost time is not made up with a burst.
class FramePacer {
public:
    explicit FramePacer(double step) : step_(step) {}

    // A frame ended at `now` (seconds on a steady clock): when the next is due.
    double nextDue(double now);
    // Frames stopped for a while (the window was hidden): count afresh.
    void restart() { due_ = -1; }

private:
    double step_;
    double due_ = -1;
};

// Rests until `due` on the steady clock that `secondsNow` reads.
void restUntil(double due);
// The steady clock, in seconds.
double secondsNow();
