/*
 * Runs the engine without a window: it passes touches and keys to the director, steps the main
 * loop frame by frame and collects what the engine reports. Trace events arrive in record, which
 * passes them to the kept list, the observer and the output stream, each if wanted; log lines take
 * the same way as "log" events. The queries at the end search the kept list, so they find nothing
 * when keepEvents is off. The director, audio backend and sinks are shared by the whole process,
 * so one harness at a time can use them.
 */
#include "Harness.h"

#include "../Application.h"
#include "../Audio.h"
#include "../FileUtils.h"
#include "../OffscreenCanvas.h"
#include "../ParticleSystem.h"
#include "../Random.h"

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine::headless {

namespace {
constexpr float kCanvasHeight = 640;

// Callers give canvas points with y going up, the director takes view points with y going down: y
// 600 becomes 40.
Vec2 toView(float x, float y) { return {x, kCanvasHeight - y}; }
} // namespace

Harness::Harness(Options options) : options_(std::move(options))
{
    // A director left from earlier goes first, so that its scene and pictures do not carry over
    // into this run.
    Director::destroyInstance();
    files::setAssetRoot(options_.assetRoot);
    setRandomSeed(options_.seed);
    auto audio = std::make_unique<RecordingAudio>();
    // The audio engine takes ownership below; this plain pointer is good only while that backend
    // stays set.
    audio_ = audio.get();
    AudioEngine::setBackend(std::move(audio));
    // Both sinks are in place before the director is asked for below, so what it reports from then
    // on is recorded.
    trace::setSink(this);
    setLogSink(this);
    Director::getInstance()->getTextureCache()->setWaitForPicturesEachFrame(options_.picturesInStep);
}

Harness::~Harness()
{
    canvas_.reset();
    Director::destroyInstance();
    // Drained once the director is gone, while the audio backend and the sinks still stand for
    // whatever the last objects do as they go.
    AutoreleasePool::shared().drain();
    AudioEngine::setBackend(nullptr);
    // The sinks point at this object and must not outlive it. They are cleared last, so events
    // from the teardown are still recorded.
    trace::setSink(nullptr);
    setLogSink(nullptr);
}

void Harness::record(const TraceEvent& event)
{
    if (options_.keepEvents) {
        events_.push_back(event);
    }
    if (observer_) {
        observer_(event);
    }
    // A failed stream does not stop the run; the reason for the first failure is kept and later
    // ones do not replace it.
    if (options_.traceOut) {
        *options_.traceOut << event.toJson() << '\n';
        if (options_.flushEachEvent) {
            options_.traceOut->flush();
        }
        // Asked at once, while the system's reason still stands.
        if (!*options_.traceOut && traceProblem_.empty()) {
            traceProblem_ = std::strerror(errno);
        }
    }
}

void Harness::write(const std::string& line) { trace::emit("log", {{"text", line}}); }

void Harness::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        director().mainLoop();
        if (options_.afterEachFrame) {
            options_.afterEachFrame();
        }
    }
}

// Counts 60 frames to the second, rounded to the nearest: 0.25 gives 15 frames, 0.01 gives 1 and
// 0.005 gives none.
void Harness::seconds(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

void Harness::down(int id, float x, float y) { director().touchBegan(id, toView(x, y)); }

void Harness::move(int id, float x, float y) { director().touchMoved(id, toView(x, y)); }

void Harness::up(int id, float x, float y) { director().touchEnded(id, toView(x, y)); }

void Harness::cancel(int id) { director().touchCancelled(id); }

// The frame between down and up lets the game run once with the finger held; a tap takes two
// frames in all.
void Harness::tap(float x, float y)
{
    down(0, x, y);
    frames(1);
    up(0, x, y);
    frames(1);
}

// Moves in equal steps, one a frame, the last landing on the end point: from x 100 to 200 in 4
// steps the finger is at 125, 150, 175 and 200. The release adds one more frame. With 0 steps
// there is no move, and the finger is lifted at the end point.
void Harness::drag(float x1, float y1, float x2, float y2, int steps)
{
    down(0, x1, y1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        move(0, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        frames(1);
    }
    up(0, x2, y2);
    frames(1);
}

void Harness::key(KeyCode key) { director().keyReleased(key); }

// An application decides for itself what going to the background means; without one, only the
// director's animation is stopped.
void Harness::background()
{
    if (Application* application = Application::getInstance()) {
        application->applicationDidEnterBackground();
    } else {
        director().stopAnimation();
    }
}

void Harness::foreground()
{
    if (Application* application = Application::getInstance()) {
        application->applicationWillEnterForeground();
    } else {
        director().startAnimation();
    }
}

// Lists the nodes in drawing order, parents between their children: with children of z -1, 0 and
// 2, the first comes before the node and the other two after it. This relies on the children being
// sorted by z, since the first loop ends at the first one that is not negative and the second goes
// on from there.
std::vector<TraceEvent> Harness::describeScene() const
{
    std::vector<TraceEvent> nodes;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        return nodes;
    }
    const std::int64_t frame = Director::getInstance()->getFrame();
    // A std::function rather than a plain lambda, so that it can call itself by name.
    std::function<void(Node*, const AffineTransform&, int)> describe = [&](Node* node, const AffineTransform& parent,
                                                                           int depth) {
        const AffineTransform toCanvas = parent * node->getNodeToParentTransform();
        const Size size = node->getContentSize();
        // The box is in canvas coordinates, with the transforms of all ancestors applied, whereas
        // the x and y fields below are the node's own position.
        const Rect box = toCanvas.applyToRect(Rect(0, 0, size.width, size.height));
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
            describe(children[i], toCanvas, depth + 1);
        }
        TraceEvent event{frame, "node", {}};
        event.fields = {{"depth", static_cast<std::int64_t>(depth)}, {"type", std::string(node->typeName())}};
        if (const std::string image = node->imageName(); !image.empty()) {
            event.fields.push_back({"image", image});
        }
        event.fields.insert(event.fields.end(), {
                        {"tag", static_cast<std::int64_t>(node->getTag())},
                        {"z", static_cast<std::int64_t>(node->getLocalZOrder())},
                        {"visible", node->isVisible()},
                        {"opacity", static_cast<std::int64_t>(node->getOpacity())},
                        {"x", static_cast<double>(node->getPositionX())},
                        {"y", static_cast<double>(node->getPositionY())},
                        {"scaleX", static_cast<double>(node->getScaleX())},
                        {"scaleY", static_cast<double>(node->getScaleY())},
                        {"rotation", static_cast<double>(node->getRotation())},
                        {"box", std::vector<double>{box.getMinX(), box.getMinY(), box.getMaxX(), box.getMaxY()}}});
        if (auto* particles = dynamic_cast<ParticleSystem*>(node)) {
            event.fields.push_back({"active", particles->isActive()});
            event.fields.push_back({"particles", static_cast<std::int64_t>(particles->getParticleCount())});
        }
        nodes.push_back(std::move(event));
        for (; i < children.size(); ++i) {
            describe(children[i], toCanvas, depth + 1);
        }
    };
    describe(scene, AffineTransform::identity(), 0);
    return nodes;
}

void Harness::dump()
{
    for (const TraceEvent& node : describeScene()) {
        trace::emit(node.event, node.fields);
    }
}

bool Harness::shot(const std::string& path, std::string& problem)
{
    // Made at the first shot and kept for later ones; if that fails, the next shot tries again.
    if (!canvas_) {
        canvas_ = OffscreenCanvas::create(960, 640, problem);
        if (!canvas_) {
            return false;
        }
    }
    canvas_->renderer().beginFrame();
    // Draws the scene as it stands, without running the main loop, so a shot does not step the run
    // by a frame.
    director().drawScene(canvas_->renderer());
    canvas_->renderer().endFrame();
    Image image;
    if (!canvas_->snapshot(image)) {
        problem = "cannot read the picture back";
        return false;
    }
    // A path starting with a slash is used as it is; "a.png" goes into the shots directory.
    const std::string file = !path.empty() && path.front() == '/' ? path : options_.shotsDirectory + "/" + path;
    return writePng(file, image, problem);
}

std::vector<TraceEvent> Harness::eventsNamed(const std::string& event) const
{
    std::vector<TraceEvent> matching;
    for (const TraceEvent& e : events_) {
        if (e.event == event) {
            matching.push_back(e);
        }
    }
    return matching;
}

std::vector<std::string> Harness::logLines() const
{
    std::vector<std::string> lines;
    for (const TraceEvent& e : events_) {
        if (e.event == "log") {
            lines.push_back(e.text("text"));
        }
    }
    return lines;
}

std::vector<std::string> Harness::soundsPlayed() const
{
    std::vector<std::string> paths;
    for (const TraceEvent& e : events_) {
        if (e.event == "sound" && e.text("op") == "play") {
            paths.push_back(e.text("path"));
        }
    }
    return paths;
}

Node* Harness::find(const std::function<bool(Node*)>& matches) const
{
    Scene* scene = Director::getInstance()->getRunningScene();
    Node* found = nullptr;
    if (scene) {
        // The walk goes on to the end after a match, so the check on found keeps the first node in
        // drawing order, the one drawn furthest back.
        scene->walkInDrawingOrder([&](Node* node) {
            if (!found && matches(node)) {
                found = node;
            }
        });
    }
    return found;
}

Node* Harness::findByImage(const std::string& image) const
{
    return find([&](Node* node) { return node->imageName() == image; });
}

} // namespace engine::headless
