#pragma once

// When each frame of the window should be shown. Frames are shown one
// step apart, counted from the first, however long each took to make (its
// events, steps and drawing), as a screen's refresh would show them:
// resting for "a step less what this frame took" after showing it left out
// whatever was not timed, and each frame's own work then delayed its
// present, so the gaps between presents wandered with the work. A frame
// ready after its time is shown at once, and the frames after it are
// counted from there: lost time is not made up with a burst.
class FramePacer {
public:
    explicit FramePacer(double step) : step_(step) {}

    // A frame is ready at `now` (seconds on a steady clock): when to show it.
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
