/*
 * Plays random script lines into a headless game and watches whether the game keeps running. play
 * starts a scene, then alternates playEvent, which turns one roll into input, with wait, which
 * runs frames and checks for a stuck game. Every line goes through say, which writes it to the
 * script and then hands it to the runner. The arrays of finger state mirror what has been played,
 * so that later events can move or lift fingers that are down. The random choices come from one
 * generator, so adding or reordering a draw changes what a given seed plays.
 */
#include "Monkey.h"

#include "shell/ActivityScene.h"
#include "story/Story.h"

#include "engine/Director.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <functional>
#include <system_error>

using engine::AffineTransform;
using engine::Director;
using engine::Node;
using engine::Rect;

namespace {

constexpr float kCanvasWidth = 960;
constexpr float kCanvasHeight = 640;

const char* const kHostMethods[] = {"showAddBanner",          "hideAddBanner",         "showExitDialogue",
                                    "openURL",                "requestNewInterstitial", "showAdmobInterstitial",
                                    "isInterstialClosed"};

// One decimal is all the script line carries, and the runner is given that same line, so live play
// and replay see the same rounded point.
std::string number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The canvas boxes of what the running scene shows: nodes visible all the
// way up, not fully transparent, with some area on the canvas.
std::vector<Rect> visibleBoxes()
{
    std::vector<Rect> boxes;
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        return boxes;
    }
    const Rect canvas(0, 0, kCanvasWidth, kCanvasHeight);
    std::function<void(Node*, const AffineTransform&)> visit = [&](Node* node, const AffineTransform& parent) {
        // A hidden node hides its whole subtree, so the walk stops here. A node with zero opacity
        // only loses its own box below; its children are still visited.
        if (!node->isVisible()) {
            return;
        }
        const AffineTransform toCanvas = parent * node->getNodeToParentTransform();
        const engine::Size size = node->getContentSize();
        const Rect box = toCanvas.applyToRect(Rect(0, 0, size.width, size.height));
        if (node->getOpacity() > 0 && box.size.width > 0 && box.size.height > 0 && box.intersectsRect(canvas)) {
            // Boxes are cut to the canvas so that a point picked inside one is on screen: a box
            // from x = -20 to 100 is kept as 0 to 100.
            const float left = std::max(box.getMinX(), 0.0f), bottom = std::max(box.getMinY(), 0.0f);
            const float right = std::min(box.getMaxX(), kCanvasWidth), top = std::min(box.getMaxY(), kCanvasHeight);
            boxes.emplace_back(left, bottom, right - left, top - bottom);
        }
        for (Node* child : node->getChildren()) {
            visit(child, toCanvas);
        }
    };
    visit(scene, AffineTransform::identity());
    return boxes;
}

std::string runningSceneName()
{
    const engine::Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->name() : std::string();
}

// Whether the running scene is a level showing its next button.
bool levelDone()
{
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        return false;
    }
    // Only direct children of the scene are looked at; an ActivityScene nested deeper would not be
    // noticed.
    for (Node* child : scene->getChildren()) {
        if (auto* activity = dynamic_cast<ActivityScene*>(child); activity && activity->nextShown()) {
            return true;
        }
    }
    return false;
}

} // namespace

// random_ can be seeded from settings_.seed because settings_ is declared before it and so is
// already initialised; the order in the class matters. The game is held by reference and must
// outlive the monkey.
Monkey::Monkey(HeadlessGame& game, Settings settings)
    : game_(game), settings_(std::move(settings)), random_(settings_.seed)
{
    if (settings_.scenes.empty()) {
        settings_.scenes = schoolTrip().names();
    }
    game_.harness().setObserver([this](const engine::TraceEvent& event) { noticeEvent(event); });
}

// The observer captured `this`, so it must not stay behind in a harness that outlives the monkey.
Monkey::~Monkey() { game_.harness().setObserver(nullptr); }

void Monkey::noticeEvent(const engine::TraceEvent& event)
{
    // A scene starting to run begins a new visit, so a level played twice can count as finished
    // twice.
    if (event.event == "running") {
        outcome_.scenesReached.insert(event.text("scene"));
        finishedHere_ = false;
    }
}

void Monkey::say(const std::string& line)
{
    // Written before it is played: a crash leaves the line that caused it.
    // A run whose script cannot be written could not be replayed: it ends.
    *script_ << line << '\n';
    // The flush brings a write error out now, before the line is played, instead of at some later
    // line.
    script_->flush();
    if (!*script_) {
        throw std::system_error(errno, std::generic_category());
    }
    game_.runner().play(line);
}

Monkey::Outcome Monkey::play(std::ostream& script)
{
    script_ = &script;
    std::string scenes;
    for (const std::string& scene : settings_.scenes) {
        scenes += (scenes.empty() ? "" : ",") + scene;
    }
    // The header lines go straight to the stream and are never played. They record the settings,
    // because a replay needs the same game seed.
    script << "# tumbledale --headless --monkey " << settings_.seed << " --events " << settings_.events
           << " --scenes " << scenes << " --seed " << settings_.gameSeed << '\n'
           << "# replays with: tumbledale --headless --seed " << settings_.gameSeed << " --script THIS-FILE\n";
    say("start " + settings_.scenes[below(static_cast<unsigned>(settings_.scenes.size()))]);
    if (chance(50)) {
        say("host interstitial-closed-at " + std::to_string(1 + below(1500)));
    }
    for (const char* method : kHostMethods) {
        if (chance(8)) {
            say(std::string("host missing ") + method);
        }
    }
    wait();
    // The event during which a fault is found is still counted, as the increment comes before the
    // condition is tested again. A fault found by the opening wait leaves the count at 0.
    for (; outcome_.events < settings_.events && outcome_.fault.empty(); ++outcome_.events) {
        playEvent();
        wait();
        // levelDone stays true for as long as the button shows; finishedHere_ keeps that from
        // counting more than once.
        if (!finishedHere_ && levelDone()) {
            finishedHere_ = true;
            ++outcome_.levelsFinished;
        }
    }
    outcome_.frames = Director::getInstance()->getFrame();
    std::vector<engine::JsonField> summary{{"seed", static_cast<std::int64_t>(settings_.seed)},
                                           {"events", outcome_.events},
                                           {"frames", outcome_.frames},
                                           {"levelsFinished", static_cast<std::int64_t>(outcome_.levelsFinished)}};
    if (!outcome_.fault.empty()) {
        summary.push_back({"fault", outcome_.fault});
    }
    game_.harness().emit("monkey", std::move(summary));
    // say writes through this pointer, so it may be called only while play runs.
    script_ = nullptr;
    return outcome_;
}

void Monkey::wait()
{
    const unsigned roll = below(100);
    // 70 rolls in 100 wait 1 to 4 frames, 26 wait 5 to 30 and 4 wait 60 to 239, so that both quick
    // input and long pauses occur.
    const unsigned frames = roll < 70 ? 1 + below(4) : roll < 96 ? 5 + below(26) : 60 + below(180);
    const std::int64_t before = Director::getInstance()->getFrame();
    say("frames " + std::to_string(frames));
    noticeStuck(static_cast<int>(frames), Director::getInstance()->getFrame() - before);
}

void Monkey::noticeStuck(int framesAsked, std::int64_t framesRun)
{
    // The first fault is kept, since it is the one nearest the cause.
    if (!outcome_.fault.empty()) {
        return;
    }
    const std::string scene = runningSceneName();
    // A finger put down on the loading screen may rightly hold the director paused, so that pause
    // is no fault while such a finger is down.
    const bool heldOnLoading = scene == "LoadingScene" && std::ranges::count(downOnLoading_, true) > 0;
    const std::string when = " at frame " + std::to_string(Director::getInstance()->getFrame());
    if (Director::getInstance()->isPaused() && !heldOnLoading) {
        outcome_.fault = "the director stays paused in " + scene + when;
    } else if (!inBackground_ && framesRun < framesAsked) {
        outcome_.fault = scene + " made " + std::to_string(framesRun) + " frames of progress of " +
                         std::to_string(framesAsked) + when;
    }
}

Monkey::Point Monkey::target()
{
    const std::vector<Rect> boxes = visibleBoxes();
    if (boxes.empty()) {
        return {static_cast<float>(below(961)), static_cast<float>(below(641))};
    }
    // Each box is equally likely whatever its size, so a small button is aimed at as often as a
    // full-screen background.
    const Rect& box = boxes[below(static_cast<unsigned>(boxes.size()))];
    // The fractions run from 0 to 1 inclusive, so the edges and corners of a box are hit too.
    const float u = static_cast<float>(below(1001)) / 1000, v = static_cast<float>(below(1001)) / 1000;
    return {box.getMinX() + u * box.size.width, box.getMinY() + v * box.size.height};
}

Monkey::Point Monkey::aim()
{
    const unsigned roll = below(100);
    if (roll < 80) {
        return target();
    }
    if (roll < 94) {
        return {static_cast<float>(below(961)), static_cast<float>(below(641))};
    }
    // Far off the canvas: just past an edge, or very far.
    static const float kFar[] = {-1, -50, -100000, 961, 2000, 1e9f, -1e9f};
    const float far = kFar[below(std::size(kFar))];
    // Only one coordinate is far off; the other stays in the canvas range.
    return chance(50) ? Point{far, static_cast<float>(below(641))} : Point{static_cast<float>(below(961)), far};
}

// Gives a random finger among 0 to 2 that is up, or -1 when all three are down.
int Monkey::freeFinger()
{
    std::vector<int> free;
    for (int finger = 0; finger < 3; ++finger) {
        if (!down_[finger]) {
            free.push_back(finger);
        }
    }
    return free.empty() ? -1 : free[below(static_cast<unsigned>(free.size()))];
}

int Monkey::heldFinger()
{
    std::vector<int> held;
    for (int finger = 0; finger < 3; ++finger) {
        if (down_[finger]) {
            held.push_back(finger);
        }
    }
    return held.empty() ? -1 : held[below(static_cast<unsigned>(held.size()))];
}

void Monkey::touch(const char* what, int finger, Point point)
{
    // The line is played before the state changes, so the scene looked up below is the one running
    // after the touch. Fingers of 3 and above are not tracked.
    say(std::string(what) + " " + std::to_string(finger) + " " + number(point.x) + " " + number(point.y));
    if (finger < 3) {
        if (std::string_view(what) == "down") {
            down_[finger] = true;
            downOnLoading_[finger] = runningSceneName() == "LoadingScene";
        } else if (std::string_view(what) == "up") {
            lifted(finger);
        }
        at_[finger] = point;
    }
}

void Monkey::lifted(int finger)
{
    down_[finger] = false;
    downOnLoading_[finger] = false;
}

// One roll in 1000 picks the kind of event, each range's width being its odds: 280 for a tap, 140
// for a drag. A kind that the fingers' state rules out turns into another touch, so every roll
// plays something. However many lines it plays, it counts as one event.
void Monkey::playEvent()
{
    const unsigned roll = below(1000);
    if (roll < 280) {
        // A tap.
        const Point point = aim();
        // A whole tap is played only while finger 0 is up. Otherwise a free finger taps by hand,
        // or finger 0 lifts when all three are held.
        if (!down_[0]) {
            say("tap " + number(point.x) + " " + number(point.y));
        } else if (const int finger = freeFinger(); finger >= 0) {
            touch("down", finger, point);
            say("frames 1");
            touch("up", finger, point);
        } else {
            touch("up", 0, point);
        }
    } else if (roll < 420) {
        // A drag from one thing to another, as a tool goes onto its target.
        const Point from = target(), to = aim();
        const std::string steps = std::to_string(1 + below(30));
        if (!down_[0]) {
            say("drag " + number(from.x) + " " + number(from.y) + " " + number(to.x) + " " + number(to.y) + " " +
                steps);
        } else {
            touch("move", 0, to);
        }
    } else if (roll < 560) {
        // A finger goes down and stays.
        if (const int finger = freeFinger(); finger >= 0) {
            touch("down", finger, aim());
        } else {
            // No finger is free here, so all three are held and heldFinger cannot give -1.
            touch("up", heldFinger(), aim());
        }
    } else if (roll < 780) {
        // A held finger wanders off towards something, a frame a step.
        const int finger = heldFinger();
        if (finger < 0) {
            touch("down", 0, target());
            return;
        }
        const Point from = at_[finger], to = aim();
        const int steps = 1 + static_cast<int>(below(12));
        for (int step = 1; step <= steps; ++step) {
            // Going from x = 100 to 200 in 4 steps visits 125, 150, 175 and 200. The last step
            // runs no frame of its own, because play waits after the event.
            const float t = static_cast<float>(step) / steps;
            touch("move", finger, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (step < steps) {
                say("frames 1");
            }
        }
    } else if (roll < 870) {
        // A held finger lifts.
        if (const int finger = heldFinger(); finger >= 0) {
            touch("up", finger, chance(70) ? at_[finger] : aim());
        } else {
            touch("down", freeFinger(), aim());
        }
    } else if (roll < 900) {
        // The system takes a finger away.
        if (const int finger = heldFinger(); finger >= 0) {
            say("cancel " + std::to_string(finger));
            // The cancel does not go through touch, so the finger's state is cleared here.
            lifted(finger);
        } else {
            say("cancel " + std::to_string(below(10)));
        }
    } else if (roll < 950) {
        // A finger that is not down moves, lifts or is cancelled.
        int finger = 3 + static_cast<int>(below(7));
        if (chance(30) && freeFinger() >= 0) {
            finger = freeFinger();
        }
        const unsigned what = below(3);
        if (what == 2) {
            say("cancel " + std::to_string(finger));
        } else {
            say(std::string(what == 0 ? "move " : "up ") + std::to_string(finger) + " " + number(aim().x) + " " +
                number(aim().y));
        }
    } else if (roll < 960) {
        say("key back");
    } else if (roll < 968) {
        say("key menu");
    } else if (roll < 985) {
        // Off to the background and back, perhaps with a touch in between.
        say("background");
        // Set before the wait, so that frames which do not run in the background are not taken for
        // a fault.
        inBackground_ = true;
        wait();
        if (chance(30)) {
            const Point point = aim();
            say("tap " + number(point.x) + " " + number(point.y));
            // The tap is played even if finger 0 was held, and ends with it up, so the state has
            // to follow.
            lifted(0);
        }
        say("foreground");
        inBackground_ = false;
    } else {
        // The host changes its mind.
        if (chance(70)) {
            say("host interstitial-closed-at " + std::to_string(1 + below(3000)));
        } else {
            say(std::string("host missing ") + kHostMethods[below(std::size(kHostMethods))]);
        }
    }
}
