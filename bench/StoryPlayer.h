#pragma once

#include "FrameLog.h"
#include "StoryScripts.h"

#include "shell/GameApplication.h"

#include "engine/OffscreenCanvas.h"
#include "engine/headless/Harness.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

// Plays the story's scripts one after another in one game, drawing every
// frame and timing it from the end of the frame before (so the touches and
// the scene building between two frames count) to its pixels being there.
namespace bench {

class StoryPlayer {
public:
    StoryPlayer(engine::headless::Harness& harness, engine::OffscreenCanvas& canvas, FrameLog& log);
    ~StoryPlayer();

    // The first script launches the game; each later one hands over to its
    // scene where the story stands, in a frame, as a button would.
    bool play(const StoryScript& script, std::ostream& errors);
    // A scene no script plays: handed over to, then left alone for two seconds.
    void visit(const std::string& scene);
    // Every level started the way a child starts one: the map shown, its
    // pictures in, then a tap on the level's number (levels 8 and 11 pass
    // through the loading screen, as the map has them do). Only the
    // hand-overs from the tap on are logged, apart from the story's.
    bool startEveryLevelFromTheMap(std::ostream& errors);

    // The harness calls this after each frame's step.
    void frameStepped();

private:
    void start(const std::string& scene);
    bool startFromTheMap(int level, std::ostream& errors);
    bool levelRunsAlone();

    engine::headless::Harness& harness_;
    engine::OffscreenCanvas& canvas_;
    FrameLog& log_;
    std::unique_ptr<GameApplication> application_;
    std::chrono::steady_clock::time_point lastFrameEnd_;
    // The scene a hand-over is under way to, from the frame that asked for
    // it until the new scene runs and is drawn on its own.
    std::string handingOverTo_;
};

} // namespace bench
