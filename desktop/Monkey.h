#pragma once

#include "HeadlessGame.h"

#include <cstdint>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

// Plays seeded random input into the game, as a platform's own exerciser
// does: taps, drags and held fingers aimed mostly at what the scene shows,
// up to three fingers at once, moves and lifts of fingers that are not
// down, cancels, points far off the canvas, the back and menu keys, the
// background and back, and a host that answers late or not at all. It
// writes every line it plays, before playing it, so that `--script`
// replays the run exactly, up to a crash.
//
// It stops, with a fault, when the game is stuck: the director stays
// paused other than by a finger held on the loading screen, or frames
// asked for in the foreground do not all run.
class Monkey {
public:
    struct Settings {
        std::uint32_t seed = 1;
        // Touches, keys, trips to the background and host changes; the
        // frames between them are not counted.
        std::int64_t events = 10'000;
        // The scenes it may start in; empty: every scene of the story.
        std::vector<std::string> scenes;
        // The game's own random seed, which a replay must be given too.
        std::uint32_t gameSeed = 1;
    };
    struct Outcome {
        std::int64_t events = 0;
        std::int64_t frames = 0;
        // Levels that showed their next button, each counted once a visit.
        int levelsFinished = 0;
        std::set<std::string> scenesReached;
        // Why the run stopped before its events were played; empty when it held.
        std::string fault;
    };

    Monkey(HeadlessGame& game, Settings settings);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Plays, writing each line to `script` first; a std::system_error when
    // a line cannot be written.
    Outcome play(std::ostream& script);

private:
    struct Point {
        float x, y;
    };

    void say(const std::string& line);
    void playEvent();
    void wait();
    Point aim();
    Point target();
    int freeFinger();
    int heldFinger();
    void touch(const char* what, int finger, Point point);
    void lifted(int finger);
    void noticeStuck(int framesAsked, std::int64_t framesRun);
    void noticeEvent(const engine::TraceEvent& event);
    unsigned below(unsigned count) { return random_() % count; }
    bool chance(unsigned percent) { return below(100) < percent; }

    HeadlessGame& game_;
    Settings settings_;
    std::mt19937 random_;
    std::ostream* script_ = nullptr;
    Outcome outcome_;
    bool finishedHere_ = false;
    // The fingers 0 to 2 that are down, as the monkey put them.
    bool down_[3] = {false, false, false};
    Point at_[3] = {};
    // Of those, the ones that went down while the loading screen ran: they
    // may hold the director paused.
    bool downOnLoading_[3] = {false, false, false};
    bool inBackground_ = false;
};
