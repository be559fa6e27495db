#pragma once

#include <functional>

namespace engine {

// The game's frames at the director's fixed step, whatever rate the screen
// is drawn at: each platform's loop hands it the real time that has passed
// and then draws. A long stall (a slow frame, a debugger) is not made up.
class FrameLoop {
public:
    // Plays as many whole frames as the time carried over and `realSeconds`
    // hold, calling `afterEach` with the step after each; keeps what is left.
    void advance(double realSeconds, const std::function<void(double step)>& afterEach = {});
    // Forgets the time carried over: back from the background, the game goes
    // on where it stood, not as far as the time away would take it.
    void restart() { unspent_ = 0; }

private:
    double unspent_ = 0;
};

} // namespace engine
