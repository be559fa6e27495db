/*
 * Runs the loading screen frame by frame and checks when it leaves, what holds it up and where it
 * goes next. Progress is measured by the showAdmobInterstitial host calls in the recorded events,
 * since the scene makes one on each counted tick. The statics LoadingScene::sceneNum and
 * currentTime outlive a scene, so startLoading sets the first before building, and a later test
 * checks that the second is reset. A requested replacement takes effect on the next frame, which
 * is why tests run one more frame before asking which scene is running.
 */
#include "support/GameTest.h"

#include "menus/LoadingScene.h"
#include "menus/SelectionScene.h"
#include "shell/SceneChain.h"
#include "story/Story.h"

#include "engine/Random.h"
#include "engine/Sprite.h"

#include <set>

using namespace engine;
using testing_support::GameTest;

namespace {

class LoadingSceneTest : public GameTest {
protected:
    void startLoading(int sceneNum = 1)
    {
        LoadingScene::sceneNum = sceneNum;
        start(&LoadingScene::createScene);
    }
    // The fill's colour is random, so it is found by its folder and not by a full name; the empty
    // bar behind it lies in the same folder and has to be excluded. Callers use the result at
    // once, so a loading scene must be on screen.
    Sprite* bar() const
    {
        return static_cast<Sprite*>(harness->find([](Node* n) {
            const std::string image = n->imageName();
            return image.rfind("loading scene/bar/", 0) == 0 && image != "loading scene/bar/bgBar.png";
        }));
    }
    int ticks() const
    {
        int count = 0;
        for (const TraceEvent& e : harness->eventsNamed("host")) {
            // The comparison adds 1 for a matching call and 0 for any other.
            count += e.text("call") == "showAdmobInterstitial";
        }
        return count;
    }
    // Runs frame by frame until the scene asks to be replaced; the tick of the request.
    int runUntilItLeaves(int maxFrames = 2000)
    {
        // The log already holds the replace event that put the loading scene up, so the second one
        // is the scene's own request. The limit keeps a scene that never leaves from hanging the
        // test: 2000 frames are about 3333 ticks, well past the 1200 of a full countdown.
        for (int f = 0; f < maxFrames && harness->eventsNamed("replace").size() < 2; ++f) {
            harness->frames(1);
        }
        return ticks();
    }
};

TEST_F(LoadingSceneTest, WithNoInterstitialClosedItLeavesOnTick1201WithTheBarAlmostFull)
{
    startLoading();
    EXPECT_EQ(hostCalls().front(), "requestNewInterstitial");
    EXPECT_EQ(LoadingScene::currentTime, 12.0f);
    EXPECT_EQ(bar()->getScaleX(), 0);
    // A tick comes every 0.01 s and a frame lasts 1/60 s, so 360 frames are 6 s, or 600 ticks.
    harness->frames(360); // 600 ticks
    // The bar is drawn from the progress before the tick adds its own step, so 600 ticks show 599
    // steps.
    EXPECT_NEAR(bar()->getScaleX(), 599 / 1200.0, 1e-3);
    harness->frames(359); // 1198 ticks
    Sprite* fill = bar();
    // Held here because its scale is read after the scene has asked to be replaced; the release
    // below balances it.
    fill->retain();
    EXPECT_EQ(runUntilItLeaves(), 1200);
    // The 1201st tick made no host calls: it only left.
    EXPECT_NEAR(fill->getScaleX(), 0.9992, 5e-5);
    fill->release();
    // 360 and 359 frames make 719; frame 720 brings tick 1200 and frame 721 the tick that leaves.
    EXPECT_EQ(harness->director().getFrame(), 721);
    harness->frames(1);
    EXPECT_EQ(runningScene(), "SelectionScene");
    EXPECT_EQ(harness->eventsNamed("replace").back().text("transition"), "none");
}

TEST_F(LoadingSceneTest, TheCountdownIsWorkedInSinglePrecisionAsWritten)
{
    float currentTime = 12.0f, progress = 0, lastScale = 0;
    int ticks = 0;
    // In exact arithmetic 1200 steps of 0.01 would end on 0 and the loop would run once more.
    // Rounding in float leaves the value just below 0, so it stops at 1200. lastScale trails by
    // one step, 1199/1200, or about 0.9992. Working in double could change the count.
    while (currentTime >= 0) {
        lastScale = progress;
        progress += 0.01f / 12.0f;
        currentTime -= 0.01f;
        ++ticks;
    }
    EXPECT_EQ(ticks, 1200);
    EXPECT_NEAR(lastScale, 0.9992, 5e-5);
}

struct Answer {
    // Becomes the test's suffix, so it must be unique and hold only characters GoogleTest accepts
    // in a name.
    const char* name;
    int closedAtCall; // 0: never
    int leavesOnTick;
};

// GoogleTest finds this by argument lookup and prints the name in a failure instead of the raw
// bytes.
void PrintTo(const Answer& c, std::ostream* out) { *out << c.name; }

class InterstitialAnswer : public LoadingSceneTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(InterstitialAnswer, LeavesOnTheFirstTickTheHostSaysItIsClosed)
{
    // Set before the scene starts, so that even the answer at call 1 is ready for the first tick.
    // The tick that gets the answer has already made its host call, so closing at call 450 gives a
    // count of 450.
    host.interstitialClosedAt(GetParam().closedAtCall);
    startLoading();
    EXPECT_EQ(runUntilItLeaves(), GetParam().leavesOnTick);
    harness->frames(1);
    EXPECT_EQ(runningScene(), "SelectionScene");
    // Only one replacement: every timer stopped as it left.
    harness->frames(100);
    EXPECT_EQ(harness->eventsNamed("replace").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Host, InterstitialAnswer,
                         ::testing::Values(Answer{"atOnce", 1, 1}, Answer{"midway", 450, 450},
                                           Answer{"atTheLastTick", 1200, 1200}),
                         [](const auto& info) { return info.param.name; });

TEST_F(LoadingSceneTest, WithoutTheQuestionTheCountdownRunsToTheEnd)
{
    host.interstitialClosedAt(1);
    // The host would report the interstitial closed at the first call, but with the method missing
    // the scene gets no such answer and has to fall back on the full countdown.
    host.setMissing("isInterstialClosed");
    startLoading();
    EXPECT_EQ(runUntilItLeaves(), 1200);
}

TEST_F(LoadingSceneTest, AHeldFingerFreezesEverythingAndAnyLiftLetsItGo)
{
    startLoading();
    harness->frames(60);
    const int before = ticks();
    Node* title = harness->findByImage("main/title.png");
    const float titleScale = title->getScaleX();
    harness->down(0, 100, 100);
    harness->down(1, 800, 500);
    // Ten seconds, which would be 1000 ticks if the scene were not held.
    harness->frames(600);
    EXPECT_EQ(ticks(), before);
    EXPECT_EQ(title->getScaleX(), titleScale);
    // Finger 0 is still down, yet lifting finger 1 is enough to resume: 60 frames add 100 ticks.
    harness->up(1, 800, 500);
    harness->frames(60);
    EXPECT_EQ(ticks(), before + 100);
    harness->up(0, 100, 100);
    // The total is still 1200, so the pause neither used up ticks nor restarted the countdown.
    EXPECT_EQ(runUntilItLeaves(), 1200);
}

TEST_F(LoadingSceneTest, ATouchTheSystemCancelsLetsItGoOnAsALiftDoes)
{
    startLoading();
    // The finger goes down before any frame has run, so the count stays at 0 and not at some
    // earlier value.
    harness->down(0, 100, 100);
    harness->frames(120);
    EXPECT_EQ(ticks(), 0);
    harness->cancel(0);
    EXPECT_FALSE(harness->director().isPaused());
    harness->frames(60);
    EXPECT_EQ(ticks(), 100);
    // With two fingers down, taking either away is enough.
    harness->down(0, 100, 100);
    harness->down(1, 800, 500);
    harness->cancel(1);
    harness->frames(60);
    EXPECT_EQ(ticks(), 200);
}

// What becomes of a finger that went down in the frame between the last
// tick and the map: lifted, taken away or held on the map.
enum class FingerEnd { Lifted, Cancelled, Held };

const char* nameOf(FingerEnd end)
{
    switch (end) {
    case FingerEnd::Lifted: return "Lifted";
    case FingerEnd::Cancelled: return "Cancelled";
    case FingerEnd::Held: return "Held";
    }
    // Reached only by a value outside the enumerators; leaving out a default lets the compiler
    // point out a new enumerator that has no case.
    return "";
}

void PrintTo(FingerEnd end, std::ostream* out) { *out << nameOf(end); }

class AFingerDownAsItLeaves : public LoadingSceneTest, public ::testing::WithParamInterface<FingerEnd> {};

TEST_P(AFingerDownAsItLeaves, LeavesNothingPausedBehindIt)
{
    startLoading();
    runUntilItLeaves();
    // The replacement has been requested but not yet made, so this touch still reaches the loading
    // scene and pauses the director. The director is shared by all scenes, so a pause left on
    // would freeze the map too.
    harness->down(0, 480, 320);
    EXPECT_TRUE(harness->director().isPaused()) << "the loading screen still hears it";
    harness->frames(30);
    EXPECT_EQ(runningScene(), "SelectionScene");
    // Checked before the finger is lifted or cancelled, so the resume must come from the change of
    // scene.
    EXPECT_FALSE(harness->director().isPaused());
    switch (GetParam()) {
    case FingerEnd::Lifted: harness->up(0, 480, 320); break;
    case FingerEnd::Cancelled: harness->cancel(0); break;
    case FingerEnd::Held: break;
    }
    // The map's bird flies on.
    Node* bird = harness->find([](Node* n) { return n->imageName().rfind("bird", 0) == 0; });
    ASSERT_NE(bird, nullptr);
    const Vec2 before = bird->getPosition();
    harness->frames(60);
    EXPECT_NE(bird->getPosition(), before);
    const std::vector<TraceEvent> director = harness->eventsNamed("director");
    // One pause and one resume in all: a lift or cancel that arrives on the map must not add
    // another.
    ASSERT_EQ(director.size(), 2u);
    EXPECT_EQ(director.back().text("op"), "resume");
}

INSTANTIATE_TEST_SUITE_P(Finger, AFingerDownAsItLeaves,
                         ::testing::Values(FingerEnd::Lifted, FingerEnd::Cancelled, FingerEnd::Held),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

TEST_F(LoadingSceneTest, EveryLoadingScreenStartsFromAFullCountdown)
{
    // Stands for the value an earlier countdown left behind in the static.
    LoadingScene::currentTime = -3;
    startLoading();
    EXPECT_EQ(LoadingScene::currentTime, 12.0f);
    harness->frames(100);
    harness->director().replaceScene(LoadingScene::createScene());
    EXPECT_EQ(LoadingScene::currentTime, 12.0f);
    harness->frames(1);
    EXPECT_EQ(bar()->getScaleX(), 0);
}

TEST_F(LoadingSceneTest, TheRouteFollowsSceneNumAndLevelsThatDoNotExistYetLeaveItStanding)
{
    host.interstitialClosedAt(1);
    for (int sceneNum : {2, 3, 7}) {
        harness->clearEvents();
        // An empty scene takes the place of the previous turn's loading scene, so its timers and
        // its name cannot be mistaken for this turn's.
        harness->director().replaceScene(Scene::create());
        harness->frames(1);
        LoadingScene::sceneNum = sceneNum;
        harness->director().replaceScene(LoadingScene::createScene());
        harness->frames(30);
        const Route route = routeAfterLoading(sceneNum);
        // A route may have no scene name, so that is tested before the lookup.
        const bool exists = route.scene && schoolTrip().find(route.scene);
        EXPECT_EQ(runningScene(), exists ? route.scene : "LoadingScene") << sceneNum;
        EXPECT_EQ(LoadingScene::sceneNum, sceneNum);
        if (!exists) {
            // With nowhere to go the scene stays up, but it must not go on asking on each tick.
            EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u) << "its timer stopped";
        }
    }
}

TEST_F(LoadingSceneTest, BackgroundAndBarColourAreDrawnIndependently)
{
    std::set<std::pair<std::string, std::string>> pairs;
    std::set<std::string> backgrounds, bars;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        setRandomSeed(seed);
        harness->director().replaceScene(LoadingScene::createScene());
        harness->frames(1);
        const std::string background = harness->find([](Node* n) {
                                                   return n->imageName().rfind("loading scene/bg/", 0) == 0;
                                               })->imageName();
        const std::string fill = bar()->imageName();
        backgrounds.insert(background);
        bars.insert(fill);
        // 17 and 18 are the lengths of the two folder prefixes, so the pairs hold bare file names.
        pairs.insert({background.substr(17), fill.substr(18)});
    }
    EXPECT_EQ(backgrounds.size(), 6u);
    EXPECT_EQ(bars.size(), 6u);
    // If one draw chose both pictures there could be at most 6 pairs; independent draws can give
    // up to 36. The seeds are fixed, so the outcome is the same on each run.
    EXPECT_GT(pairs.size(), 12u);
    EXPECT_TRUE(assetProblems().empty());
}

} // namespace
