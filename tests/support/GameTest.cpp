/*
 * Gives game tests an engine harness on the real assets, a recording of what happened and helpers
 * to touch and inspect the scene. The constructor creates the harness, installs the host and sets
 * the story; then start() or launch() brings up a scene through a GameApplication. Touch helpers
 * pass canvas points to the harness, while the query helpers read its trace events, audio calls
 * and log. Node lookups walk the scene that is there at the time.
 */
#include "GameTest.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/SceneChain.h"
#include "story/Story.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace testing_support {

GameTest::GameTest()
{
    engine::headless::Harness::Options options;
    options.assetRoot = TUMBLEDALE_ASSETS;
    harness = std::make_unique<engine::headless::Harness>(options);
    host_bridge::install(&host);
    // Scenes built without a launch follow the game's own story too.
    tellStory(schoolTrip());
}

GameTest::~GameTest()
{
    // The engine is taken down while the host is still installed; then the bridge lets go of the
    // host, which is a member and is about to be destroyed.
    harness.reset();
    host_bridge::install(nullptr);
}

void GameTest::start(engine::Scene* (*createScene)())
{
    // The application lives only for this call; afterwards the test drives the scene through the
    // harness.
    GameApplication application(schoolTrip(), createScene);
    application.applicationDidFinishLaunching();
}

void GameTest::launch()
{
    GameApplication application(schoolTrip());
    application.applicationDidFinishLaunching();
}

std::string GameTest::runningScene() const
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->name() : std::string();
}

std::vector<std::string> GameTest::hostCalls() const
{
    std::vector<std::string> calls;
    for (const engine::TraceEvent& e : harness->eventsNamed("host")) {
        calls.push_back(e.text("call"));
    }
    return calls;
}

std::vector<std::string> GameTest::scenesRun() const
{
    std::vector<std::string> scenes;
    for (const engine::TraceEvent& e : harness->eventsNamed("running")) {
        scenes.push_back(e.text("scene"));
    }
    return scenes;
}

engine::Rect GameTest::canvasBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    // The rectangle starts at 0,0 in the node's own space; the transform brings in its position
    // and those of its parents.
    return node->getNodeToWorldTransform().applyToRect(engine::Rect(0, 0, size.width, size.height));
}

engine::Vec2 GameTest::at(const engine::Node* node)
{
    // A node's position is given in its parent's space, so the parent converts it, and a node
    // without a parent can't be passed. This is the position point, which need not be the middle
    // that centre() gives.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

engine::Vec2 GameTest::centre(const engine::Node* node)
{
    const engine::Rect box = canvasBox(node);
    return {box.getMidX(), box.getMidY()};
}

namespace {

void describe(std::ostream& out, const engine::Node* n)
{
    // Without int(), a byte-sized opacity would be written as a character instead of a number.
    out << n->imageName() << ' ' << n->getPositionX() << ',' << n->getPositionY() << ' ' << n->isVisible() << ' '
        << int(n->getOpacity()) << ' ' << n->getScaleX() << ',' << n->getScaleY() << ' ' << n->getRotation() << ' '
        << n->getTag();
}

} // namespace

// Two equal texts mean the same nodes in the same drawing order with the same image, place,
// visibility, opacity, scale, rotation and tag, which lets a test compare before and after.
std::string GameTest::stateOf(engine::Node* root)
{
    std::ostringstream state;
    root->walkInDrawingOrder([&](engine::Node* n) {
        describe(state, n);
        state << '\n';
    });
    return state.str();
}

std::string GameTest::stateAndActionsOf(engine::Node* root)
{
    std::ostringstream state;
    root->walkInDrawingOrder([&](engine::Node* n) {
        describe(state, n);
        // The count tells apart a node at rest and one that looks the same but has an action
        // running.
        state << ' ' << n->getNumberOfRunningActions() << '\n';
    });
    return state.str();
}

void GameTest::tapOn(const engine::Node* node)
{
    const engine::Vec2 middle = centre(node);
    harness->tap(middle.x, middle.y);
}

void GameTest::down(engine::Vec2 point, int id)
{
    harness->down(id, point.x, point.y);
    // One frame runs after each touch step, so the caller sees the state after the engine has had
    // a frame to respond.
    harness->frames(1);
}

void GameTest::move(engine::Vec2 point, int id)
{
    harness->move(id, point.x, point.y);
    harness->frames(1);
}

void GameTest::up(engine::Vec2 point, int id)
{
    harness->up(id, point.x, point.y);
    harness->frames(1);
}

std::vector<engine::Node*> GameTest::allShowing(const std::string& image) const
{
    std::vector<engine::Node*> found;
    harness->find([&](engine::Node* n) {
        if (n->imageName() == image) {
            found.push_back(n);
        }
        // Refusing every node keeps the search going to the end, so all matches are collected and
        // not just the first.
        return false;
    });
    return found;
}

engine::Node* GameTest::sheetSprite(const std::string& prefix) const
{
    // The whole name has to match: prefix "run" takes "run12.png" but neither "run.png" nor
    // "run1b.png". The prefix becomes part of the pattern, so characters special to a regex act as
    // such.
    const std::regex frame(prefix + "[0-9]+\\.png");
    return harness->find([&](engine::Node* n) { return std::regex_match(n->imageName(), frame); });
}

std::size_t GameTest::played(const std::string& sound) const
{
    const std::vector<std::string> sounds = harness->soundsPlayed();
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), sound));
}

std::size_t GameTest::heard(const std::string& sound) const
{
    // This counts play calls that reached the recording audio backend, whereas played() counts the
    // harness's own list of sounds.
    return static_cast<std::size_t>(
        std::count_if(harness->audio().calls().begin(), harness->audio().calls().end(),
                      [&](const engine::RecordingAudio::Call& call) { return call.op == "play" && call.file == sound; }));
}

unsigned GameTest::lastId(const std::string& sound) const
{
    unsigned id = 0;
    for (const engine::TraceEvent& e : harness->eventsNamed("sound")) {
        if (e.text("op") == "play" && e.text("path") == sound) {
            // Later events overwrite earlier ones, so the last play wins; 0 is left when the sound
            // was never played.
            id = static_cast<unsigned>(*e.number("id"));
        }
    }
    return id;
}

bool GameTest::looping(const std::string& sound) const
{
    const unsigned id = lastId(sound);
    // The check for 0 keeps a sound that was never played from being looked up in the audio
    // backend.
    return id != 0 && harness->audio().isLooping(id);
}

std::vector<std::pair<std::int64_t, std::string>> GameTest::timedSounds() const
{
    std::vector<std::pair<std::int64_t, std::string>> sounds;
    for (const engine::TraceEvent& e : harness->eventsNamed("sound")) {
        if (e.text("op") == "play") {
            sounds.emplace_back(e.frame, e.text("path"));
        }
    }
    return sounds;
}

std::size_t GameTest::logged(const std::string& line) const
{
    const std::vector<std::string> lines = harness->logLines();
    return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

void GameTest::expectOneFadeTo(const std::string& scene) const
{
    const std::vector<engine::TraceEvent> replaced = harness->eventsNamed("replace");
    // The assertion leaves this method when the count is wrong, so replaced[0] is never read from
    // an empty list. It doesn't stop the calling test.
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].text("scene"), scene);
    EXPECT_EQ(replaced[0].text("transition"), "fade");
    EXPECT_EQ(replaced[0].number("seconds"), 0.5);
}

namespace {

// The arrow of both, at rest or held.
engine::Node* frameArrowTurnedBy(const engine::headless::Harness& harness, float rotation)
{
    return harness.find([&](engine::Node* n) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Comparing the rotation exactly works because 0 and 180 have exact float values.
        return std::string(n->typeName()) == "MenuItem" && n->imageName().rfind("Spa Scene/next", 0) == 0 &&
               n->getRotation() == rotation;
    });
}

} // namespace

engine::Node* GameTest::nextButton() const { return frameArrowTurnedBy(*harness, 0); }

// Both buttons share the same image names, and only the half turn tells this one from
// nextButton().
engine::Node* GameTest::backButton() const { return frameArrowTurnedBy(*harness, 180); }

} // namespace testing_support
