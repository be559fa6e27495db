#pragma once

#include "../Director.h"
#include "../Log.h"
#include "../RecordingAudio.h"
#include "../Trace.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class OffscreenCanvas;

namespace headless {

// Runs the engine with no window and no sound device, frame by frame at
// exactly 1/60 s, and records everything it does as trace events: the same
// for tests (through this class) and for scripts (through ScriptRunner).
// Coordinates are canvas points, origin bottom-left.
//
// The sound in the trace: `sound` events with "op" "play" (and "path",
// "loop", "pitch", "pan", "gain", "id"), "stop" ("id"), "stopAll", and
// "pauseAll" and "resumeAll" (every effect held, then going on, as the game
// goes to the background and comes back); `music` events with "op" "play"
// ("path", "loop"), "stop", "volume" ("value"), "pause" and "resume".
class Harness : public TraceSink, public LogSink {
public:
    struct Options {
        std::string assetRoot = "assets";
        std::uint32_t seed = 1;
        // Where each event is written as a JSON line as it happens, if anywhere.
        std::ostream* traceOut = nullptr;
        bool flushEachEvent = false;
        // Whether `events` keeps everything: a long run from the command
        // line writes its trace and keeps nothing.
        bool keepEvents = true;
        std::string shotsDirectory = ".";
        // Runs after every frame's step (the benchmark draws and times each frame here).
        std::function<void()> afterEachFrame;
        // Whether every frame ends by waiting for the pictures asked for in
        // it, so that the events are the same however the decoding threads
        // ran. A window waits only for what it draws; the benchmark plays
        // the way a window does.
        bool picturesInStep = true;
    };

    explicit Harness(Options options);
    Harness() : Harness(Options{}) {}
    ~Harness() override;

    Director& director() { return *Director::getInstance(); }
    void run(Scene* scene) { director().runWithScene(scene); }

    void frames(int count);
    void seconds(double seconds);
    void down(int id, float x, float y);
    void move(int id, float x, float y);
    void up(int id, float x, float y);
    void cancel(int id);
    // Down, a frame, up, a frame.
    void tap(float x, float y);
    // Down at the start; `steps` moves evenly spaced, the last at the end,
    // a frame after each; up at the end; a frame.
    void drag(float x1, float y1, float x2, float y2, int steps);
    void key(KeyCode key);
    // The application goes to the background and comes back, through its
    // own hooks as a platform calls them.
    void background();
    void foreground();
    // The running scene's nodes as `node` events, in drawing order.
    void dump();
    std::vector<TraceEvent> describeScene() const;
    // Renders the current frame to a PNG; relative paths go under the shots directory.
    bool shot(const std::string& path, std::string& problem);

    // Everything recorded so far.
    const std::vector<TraceEvent>& events() const { return events_; }
    std::vector<TraceEvent> eventsNamed(const std::string& event) const;
    std::vector<std::string> logLines() const;
    // Paths of the effects played, in order.
    std::vector<std::string> soundsPlayed() const;
    void clearEvents() { events_.clear(); }
    // Called with every event as it happens (the monkey watches the scenes
    // change this way).
    void setObserver(std::function<void(const TraceEvent&)> observer) { observer_ = std::move(observer); }
    RecordingAudio& audio() { return *audio_; }
    // Adds an event of the caller's own (the game's host calls, say).
    void emit(std::string event, std::vector<JsonField> fields) { trace::emit(std::move(event), std::move(fields)); }

    // The first node of the running scene, in drawing order, that matches.
    Node* find(const std::function<bool(Node*)>& matches) const;
    Node* findByImage(const std::string& image) const;

    // Why the trace could not be written, from the first write that failed;
    // empty while every write has gone through.
    const std::string& traceProblem() const { return traceProblem_; }

    void record(const TraceEvent& event) override;
    void write(const std::string& line) override;

private:
    Options options_;
    std::vector<TraceEvent> events_;
    std::function<void(const TraceEvent&)> observer_;
    RecordingAudio* audio_ = nullptr;
    std::unique_ptr<OffscreenCanvas> canvas_;
    std::string traceProblem_;
};

} // namespace headless
} // namespace engine
