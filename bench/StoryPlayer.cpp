/*
 * Drives the game through a headless harness and draws and times the frames it steps. Scripts,
 * plain visits and taps on the map all advance the harness, whose after-frame callback is expected
 * to call frameStepped, the one place where frames are drawn and logged. The scene being handed
 * over to is remembered between frames, so that a frame can be charged to its hand-over and the
 * map run can tell when a level has settled. Each run reseeds the dice and installs its own host,
 * then takes it out again.
 */
#include "StoryPlayer.h"

#include "SdlTarget.h"

#include "shell/HostBridge.h"
#include "shell/ScriptedHost.h"
#include "story/Story.h"

#include "engine/Random.h"
#include "engine/headless/ScriptRunner.h"

#include <sstream>

namespace bench {

using engine::headless::ScriptError;
using engine::headless::ScriptRunner;

// The clock starts here, so the first logged frame also covers the time since construction. Pixel
// counting is switched on because each logged frame reports the pixels filled.
StoryPlayer::StoryPlayer(engine::headless::Harness& harness, engine::OffscreenCanvas& canvas, FrameLog& log)
    : harness_(harness), canvas_(canvas), log_(log), lastFrameEnd_(std::chrono::steady_clock::now())
{
    canvas_.renderer().countPixelsFilled(true);
}

StoryPlayer::~StoryPlayer() { host_bridge::install(nullptr); }

void StoryPlayer::start(const std::string& scene)
{
    const SceneRow* row = schoolTrip().find(scene);
    if (!row) {
        throw ScriptError("there is no scene called " + engine::headless::ScriptRunner::quoted(scene));
    }
    // The application is created once, with the first scene as its opening one; later starts
    // replace the running scene in that same application, so they are hand-overs.
    if (!application_) {
        application_ = std::make_unique<GameApplication>(schoolTrip(), row->make);
        application_->initGLContextAttrs();
        application_->applicationDidFinishLaunching();
    } else {
        harness_.director().replaceScene(row->make());
    }
}

bool StoryPlayer::play(const StoryScript& script, std::ostream& errors)
{
    // Each script was written for a game started afresh: the same dice,
    // and a host that has answered nothing yet.
    engine::setRandomSeed(1);
    ScriptedHost host;
    host_bridge::install(&host);
    // A script that starts the game without naming a scene gets MainScene.
    ScriptRunner runner(harness_, [&](const std::optional<std::string>& scene) { start(scene.value_or("MainScene")); });
    host.addCommandTo(runner);
    std::istringstream commands(script.commands);
    std::ostringstream problems;
    const bool finished = runner.run(commands, problems);
    if (!finished) {
        errors << script.file << ": " << problems.str();
    }
    // The host is local to this call, so it must be uninstalled before it goes out of scope,
    // whether or not the script finished.
    host_bridge::install(nullptr);
    return finished;
}

void StoryPlayer::visit(const std::string& scene)
{
    engine::setRandomSeed(1);
    ScriptedHost host;
    host_bridge::install(&host);
    start(scene);
    harness_.seconds(2);
    host_bridge::install(nullptr);
}

// Taps levels 1 to 13 in turn and stops at the first that fails. Counting goes back to the story
// either way, because a level's run leaves it in another mode.
bool StoryPlayer::startEveryLevelFromTheMap(std::ostream& errors)
{
    constexpr int kLevels = 13;
    engine::setRandomSeed(1);
    ScriptedHost host;
    host_bridge::install(&host);
    bool started = true;
    for (int level = 1; level <= kLevels && started; ++level) {
        started = startFromTheMap(level, errors);
    }
    log_.count(Counting::Story);
    host_bridge::install(nullptr);
    return started;
}

bool StoryPlayer::startFromTheMap(int level, std::ostream& errors)
{
    log_.count(Counting::Nothing);
    start("SelectionScene");
    harness_.seconds(1);
    const std::string number = "selection scene/level numbers/" + std::to_string(level) + ".png";
    const engine::Node* picture = harness_.findByImage(number);
    if (!picture) {
        errors << "the map has no \"" << number << "\"\n";
        return false;
    }
    // The picture's position is relative to its parent, so the parent has to convert it into the
    // world coordinates used for the tap.
    const engine::Vec2 centre = picture->getParent()->convertToWorldSpace(picture->getPosition());
    // Switched only now, so that the frames spent bringing up the map stay out of the figures.
    log_.count(Counting::FromTheMap);
    harness_.tap(centre.x, centre.y);
    // The loading screen before levels 8 and 11 takes a few seconds.
    constexpr int kMostFrames = 60 * 20;
    // Gives up after 1,200 frames, so a tap that leads nowhere cannot hang the benchmark.
    for (int frame = 0; frame < kMostFrames && !levelRunsAlone(); ++frame) {
        harness_.frames(1);
    }
    if (!levelRunsAlone()) {
        errors << "a tap on level " << level << " of the map started no level\n";
        return false;
    }
    return true;
}

// True once no hand-over is pending, no transition is running, and the scene is neither the map
// nor the loading screen on the way to a level.
bool StoryPlayer::levelRunsAlone()
{
    engine::Director& director = harness_.director();
    const engine::Scene* running = director.getRunningScene();
    const std::string scene = running ? running->name() : "";
    return handingOverTo_.empty() && !director.isInTransition() && scene != "SelectionScene" &&
           scene != "LoadingScene";
}

void StoryPlayer::frameStepped()
{
    engine::Director& director = harness_.director();
    // Read before drawing, so the frame in which a replacement was requested already counts
    // towards it. If one step holds several requests, the last one stands.
    for (const engine::TraceEvent& event : harness_.events()) {
        if (event.event == "replace") {
            handingOverTo_ = event.text("scene");
        }
    }
    // Only the benchmark reads them; kept, they would grow with the story.
    harness_.clearEvents();
    if (!director.isAnimating()) {
        return;
    }
    engine::SdlRenderer& renderer = canvas_.renderer();
    renderer.beginFrame();
    director.drawScene(renderer);
    renderer.endFrame();
    waitForDrawing(renderer.sdl());
    // Taken after the wait, and measured from the previous drawn frame's end, so the time covers
    // the game's own step as well as the drawing.
    const auto now = std::chrono::steady_clock::now();
    const double milliseconds = std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count();
    lastFrameEnd_ = now;

    const engine::Scene* running = director.getRunningScene();
    const std::string scene = running ? running->name() : "";
    log_.frame(scene, milliseconds, renderer.pixelsFilled(), handingOverTo_);
    // Cleared only after logging: the first frame showing the new scene without a transition is
    // still the hand-over's last, and the next one is an ordinary frame.
    if (scene == handingOverTo_ && !director.isInTransition()) {
        handingOverTo_.clear();
    }
}

} // namespace bench
