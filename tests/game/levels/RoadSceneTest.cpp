/*
 * Drives the bus level through touches on its knob and checks the scrolling road, the engine
 * sound, the departure and the praise. A finger that takes the knob and pushes it to the right
 * starts the drive, which then goes on by itself from frame to frame until a touch is lifted or
 * the road ends. The end of the road sends the bus off, and after its 4 s exit the next button
 * appears. Since the second landscape starts at x 2880 and steps 15 points a frame, its position
 * serves as the count of frames driven.
 */
#include "support/GameTest.h"

#include "levels/bus/RoadScene.h"

#include "engine/ParticleSystem.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kEngineSound = "sounds/bus.mp3";
// Driving depends on the knob being to the right of this x, so pushes in the tests are measured
// against it.
constexpr Vec2 kKnobRest{862.82f, 89};
// Driving frames from the start of the road to its end.
constexpr int kRoadFrames = 192;

// The road level on its real pictures, driven with touches on the knob.
class RoadSceneTest : public testing_support::GameTest {
protected:
    RoadSceneTest()
    {
        start(&RoadScene::createScene);
        harness->frames(1);
    }

    Node* knob() const { return picture("road scene/joystick/2.png"); }
    Node* landscape1() const { return picture("road scene/1.png"); }
    Node* landscape2() const { return picture("road scene/2.png"); }
    Node* bus() const { return picture("going for trip/bus/bus.png"); }
    std::vector<Node*> tyres() const { return allShowing("going for trip/bus/tyre.png"); }

    // The finger goes down on the knob and pushes it to the right: the bus
    // drives from the next frame on, as long as the finger stays down.
    void pushKnob(int id = 0)
    {
        // The finger must go down on the knob to take hold of it; 890 is then some 27 points right
        // of the rest and still inside the knob's box.
        harness->down(id, kKnobRest.x, kKnobRest.y);
        harness->move(id, 890, 89);
    }
    void release(int id = 0) { harness->up(id, 890, 89); }
    // One whole press, from touch to lift. As the road keeps its place between presses, several
    // calls add up.
    void drive(int frames)
    {
        pushKnob();
        harness->frames(frames);
        release();
    }

    // How far the road has scrolled, in driving frames.
    int framesDriven() const { return static_cast<int>((2880 - landscape2()->getPositionX()) / 15); }
    // Asks for any looping sound, not the engine's by name.
    bool engineRunning() const { return harness->audio().loopingCount() > 0; }
};

TEST_F(RoadSceneTest, AWholeDriveInTwoGoesEndsWithTheBusLeavingAndNext)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(knob()->getPosition(), kKnobRest);
    EXPECT_FALSE(nextButton()->isVisible());

    // The first go: the landscape steps 15 points a frame and the tyres turn 15 degrees.
    pushKnob();
    // The push alone is silent; the sound starts with the first driving frame, which the next
    // lines run.
    EXPECT_EQ(played(kEngineSound), 0u);
    harness->frames(1);
    EXPECT_EQ(played(kEngineSound), 1u) << "the engine starts with the drive";
    EXPECT_TRUE(engineRunning());
    harness->frames(99);
    // After 1 + 99 = 100 frames at 15 points, both landscapes have moved by 1500. The tyres have
    // turned 1500 degrees, a sum that is not wrapped at 360.
    EXPECT_EQ(landscape1()->getPosition(), Vec2(960 - 1500, 320));
    EXPECT_EQ(landscape2()->getPosition(), Vec2(2880 - 1500, 320));
    for (Node* tyre : tyres()) {
        EXPECT_FLOAT_EQ(tyre->getRotation(), 1500);
    }
    EXPECT_EQ(played(kEngineSound), 1u) << "a finger held still leaves the engine running";
    harness->move(0, 895, 100);
    harness->frames(1);
    // A move while driving starts the sound anew, so the count rises even though one engine is
    // heard throughout.
    EXPECT_EQ(played(kEngineSound), 2u);
    EXPECT_TRUE(engineRunning());
    EXPECT_EQ(knob()->getPosition(), Vec2(895, 100));

    // Lifting the finger: the knob goes back, the engine stops, the road stays where it is.
    release();
    EXPECT_EQ(knob()->getPosition(), kKnobRest);
    EXPECT_FALSE(engineRunning());
    harness->frames(60);
    EXPECT_EQ(framesDriven(), 101);

    // The second go carries on from there, up to the end of the road.
    drive(kRoadFrames - 101 - 1);
    EXPECT_EQ(framesDriven(), kRoadFrames - 1);
    EXPECT_EQ(bus()->getNumberOfRunningActions(), 0u);
    drive(1);
    EXPECT_EQ(landscape2()->getPositionX(), 0);
    EXPECT_EQ(landscape1()->getPositionX(), -1920);
    EXPECT_EQ(bus()->getNumberOfRunningActions(), 1u) << "the bus leaves by itself";

    // The bus drives 4 s to x 1600; only then is next shown.
    harness->seconds(3.9);
    EXPECT_FALSE(nextButton()->isVisible());
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_TRUE(harness->eventsNamed("replace").empty());
    harness->seconds(0.2);
    EXPECT_EQ(bus()->getPosition(), Vec2(1600, 240));
    EXPECT_TRUE(nextButton()->isVisible());
}

TEST_F(RoadSceneTest, NextFadesToTheSingAlong)
{
    drive(kRoadFrames);
    harness->seconds(4.1);
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("MusicScene");
    harness->seconds(1);
    EXPECT_EQ(runningScene(), "MusicScene");
}

TEST_F(RoadSceneTest, BackFadesToTheBoardingAlsoWhileTheBusLeaves)
{
    drive(kRoadFrames);
    harness->seconds(2);
    harness->clearEvents();
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("GoingForTrip");
    harness->seconds(1);
    EXPECT_EQ(runningScene(), "GoingForTrip");
}

TEST_F(RoadSceneTest, TheKnobAtRestDrivesNothing)
{
    harness->seconds(2);
    EXPECT_EQ(landscape2()->getPositionX(), 2880);

    // Held still on the knob, and tapped.
    harness->down(0, kKnobRest.x, kKnobRest.y);
    // A move that leaves the knob at its resting x is no push to the right, so it must not start
    // the drive.
    harness->move(0, kKnobRest.x, kKnobRest.y);
    harness->seconds(1);
    release();
    harness->tap(kKnobRest.x, kKnobRest.y);
    harness->seconds(1);
    EXPECT_EQ(landscape2()->getPositionX(), 2880);
    EXPECT_EQ(played(kEngineSound), 0u);
}

// Where the finger goes and where the knob should end up; the two differ when the finger leaves
// the knob's box.
struct Push {
    const char* name;
    Vec2 to;
    Vec2 knobAt;
};

void PrintTo(const Push& c, std::ostream* out) { *out << c.name; }

class PushedAway : public RoadSceneTest, public ::testing::WithParamInterface<Push> {};

// The knob follows the finger inside its box; only a push to the right drives.
TEST_P(PushedAway, TheKnobStaysInItsBoxAndOnlyTheRightDrives)
{
    const Push& c = GetParam();
    harness->down(0, kKnobRest.x, kKnobRest.y);
    harness->move(0, c.to.x, c.to.y);
    harness->frames(30);
    EXPECT_NEAR(knob()->getPositionX(), c.knobAt.x, 0.01);
    EXPECT_NEAR(knob()->getPositionY(), c.knobAt.y, 0.01);
    // Decided by where the knob ends up, not by the finger. Pushed to (870, 10), it stops at (870,
    // 37.8), still right of 862.82, so the bus drives.
    const bool drives = c.knobAt.x > kKnobRest.x;
    EXPECT_EQ(framesDriven(), drives ? 30 : 0);
    // A second move to the same place: while driving it restarts the sound, giving 2 plays;
    // otherwise there is still none.
    harness->move(0, c.to.x, c.to.y);
    EXPECT_EQ(played(kEngineSound), drives ? 2u : 0u);
    EXPECT_EQ(engineRunning(), drives);
}

// The box runs from x 824.42 to 901.22 and from y 37.8 to 133.8. The push to (840, 120) lies
// inside it and is left as it is; the others are cut at one edge.
INSTANTIATE_TEST_SUITE_P(
    RoadScene, PushedAway,
    ::testing::Values(Push{"left", {700, 89}, {824.42f, 89}}, Push{"up", {862.82f, 600}, {862.82f, 133.8f}},
                      Push{"down", {862.82f, 0}, {862.82f, 37.8f}}, Push{"upAndLeft", {840, 120}, {840, 120}},
                      Push{"right", {950, 89}, {901.22f, 89}}, Push{"downAndRight", {870, 10}, {870, 37.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoadSceneTest, ATouchThatStartsOffTheKnobMovesNothingEvenOverIt)
{
    harness->down(0, 700, 89);
    harness->move(0, kKnobRest.x, kKnobRest.y);
    harness->move(0, 890, 89);
    harness->frames(30);
    EXPECT_EQ(knob()->getPosition(), kKnobRest);
    EXPECT_EQ(framesDriven(), 0);
}

TEST_F(RoadSceneTest, AnyFingerMovesAHeldKnobAndTheEndOfAnyTouchLetsGo)
{
    harness->down(0, kKnobRest.x, kKnobRest.y);
    // This finger lands far from the knob, yet moves it, because the hold belongs to the knob and
    // not to the finger that took it.
    harness->down(1, 300, 400);
    harness->move(1, 880, 60);
    harness->frames(10);
    EXPECT_EQ(knob()->getPosition(), Vec2(880, 60));
    EXPECT_EQ(framesDriven(), 10);

    harness->up(1, 880, 60);
    EXPECT_EQ(knob()->getPosition(), kKnobRest);
    harness->frames(10);
    EXPECT_EQ(framesDriven(), 10);
    harness->move(0, 890, 89);
    harness->frames(10);
    EXPECT_EQ(knob()->getPosition(), kKnobRest) << "let go: the first finger no longer moves it";
    EXPECT_EQ(framesDriven(), 10);
}

TEST_F(RoadSceneTest, OnceDrivingTheKnobBackToTheLeftDoesNotStopTheBus)
{
    pushKnob();
    harness->frames(5);
    // 830 is left of the rest. The position is looked at to start a drive, not to keep it going,
    // so the road moves on for all 10 frames.
    harness->move(0, 830, 89);
    harness->frames(5);
    EXPECT_EQ(framesDriven(), 10);
    EXPECT_EQ(played(kEngineSound), 2u);
    EXPECT_TRUE(engineRunning());
}

TEST_F(RoadSceneTest, EveryMoveWhileDrivingRestartsTheEngineSound)
{
    pushKnob();
    harness->frames(1);
    for (int i = 0; i < 5; ++i) {
        harness->move(0, 880.0f + i, 89);
        harness->frames(1);
    }
    std::vector<unsigned> played, stopped;
    // Collects the ids of the engine sounds started and of the sounds stopped, to match each start
    // with its stop.
    for (const TraceEvent& e : harness->eventsNamed("sound")) {
        if (e.text("op") == "play" && e.text("path") == kEngineSound) {
            played.push_back(static_cast<unsigned>(*e.number("id")));
        } else if (e.text("op") == "stop") {
            stopped.push_back(static_cast<unsigned>(*e.number("id")));
        }
    }
    ASSERT_EQ(played.size(), 6u) << "the start of the drive, then each move";
    EXPECT_EQ(harness->audio().loopingCount(), 1u) << "one engine at a time";
    EXPECT_TRUE(harness->audio().isLooping(played.back()));
    // Leaves out the last sound, which is still running here. Each earlier one must have been
    // stopped, or engines would pile up with every move.
    for (std::size_t i = 0; i + 1 < played.size(); ++i) {
        EXPECT_NE(std::find(stopped.begin(), stopped.end(), played[i]), stopped.end()) << "engine " << i;
    }
    release();
    EXPECT_FALSE(engineRunning());
}

TEST_F(RoadSceneTest, ACancelledTouchWhileDrivingLetsTheBusRunToTheEndOfTheRoad)
{
    pushKnob();
    harness->frames(10);
    harness->cancel(0);
    EXPECT_EQ(knob()->getPosition(), Vec2(890, 89));
    // Ten frames are already driven, so the road ends after 182 of these 192, and the bus has been
    // leaving for the rest.
    harness->frames(kRoadFrames);
    EXPECT_EQ(landscape2()->getPositionX(), 0);
    EXPECT_EQ(bus()->getNumberOfRunningActions(), 1u);
    harness->seconds(4.1);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(knob()->getPosition(), Vec2(890, 89)) << "the knob keeps its place";

    // The next lift of any finger lets go of it.
    harness->tap(200, 600);
    EXPECT_EQ(knob()->getPosition(), kKnobRest);
}

TEST_F(RoadSceneTest, AfterTheDepartureDrivingMovesNothingAndTheBusLeavesOnlyOnce)
{
    drive(kRoadFrames);
    harness->seconds(4.1);
    ASSERT_TRUE(nextButton()->isVisible());
    // Taken after the departure, so that the turn measured below comes from the second push alone.
    const float tyreTurn = tyres()[0]->getRotation();

    pushKnob();
    harness->frames(1);
    harness->move(0, 895, 95);
    // With the one before, 31 frames at 6 degrees give 186, against 15 degrees a frame on the
    // road.
    harness->frames(30);
    EXPECT_EQ(landscape2()->getPositionX(), 0);
    EXPECT_EQ(landscape1()->getPositionX(), -1920);
    EXPECT_EQ(bus()->getPosition(), Vec2(1600, 240));
    EXPECT_EQ(bus()->getNumberOfRunningActions(), 0u);
    // The tyres spin on, a turn a second, and take no steps.
    EXPECT_NEAR(tyres()[0]->getRotation() - tyreTurn, 31 * 6, 0.5);
    // One play for the first drive, one for the new push and one for the move.
    EXPECT_EQ(played(kEngineSound), 3u) << "the engine still answers the finger";
}

TEST_F(RoadSceneTest, PraiseEverySixSecondsAlternatingAndNoStarBurst)
{
    harness->seconds(5.9);
    EXPECT_EQ(played("sounds/amazing.wav"), 0u);
    harness->seconds(0.2);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{"sounds/amazing.wav"}));
    harness->seconds(6);
    drive(kRoadFrames);
    // Brings the clock to 24 s: 12.1 s have passed before the drive and 192 / 60 = 3.2 s during
    // it. Praise is due at 6, 12, 18 and 24 s, and the drive in between must not shift it.
    harness->seconds(24 - 12.1 - kRoadFrames / 60.0);
    std::vector<std::string> praise;
    for (const std::string& sound : harness->soundsPlayed()) {
        if (sound != kEngineSound) praise.push_back(sound);
    }
    EXPECT_EQ(praise, (std::vector<std::string>{"sounds/amazing.wav", "sounds/fabulous.wav", "sounds/amazing.wav",
                                                "sounds/fabulous.wav"}));
    auto* burst = dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist"));
    // Ends the test if the picture is missing or no particle system, as the next lines use the
    // pointer.
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0);
}

TEST_F(RoadSceneTest, TheTreesAndAnimalsSwayFromTheStart)
{
    const std::vector<Node*> hillTrees = allShowing("road scene/tree/2.png");
    const std::vector<Node*> roadTrees = allShowing("road scene/tree/1.png");
    ASSERT_EQ(hillTrees.size(), 38u);
    ASSERT_EQ(roadTrees.size(), 8u);
    // Counts the trees fixed to the second landscape, 20 of the 38; these scroll in with it.
    EXPECT_EQ(std::count_if(hillTrees.begin(), hillTrees.end(), [&](Node* t) { return t->getParent() == landscape2(); }),
              20);
    EXPECT_EQ(std::count_if(roadTrees.begin(), roadTrees.end(), [&](Node* t) { return t->getParent() == landscape2(); }),
              3);
    ASSERT_EQ(allShowing("road scene/animals/elephant/head.png").size(), 2u);
    ASSERT_EQ(allShowing("road scene/animals/zebra/tail.png").size(), 2u);
    ASSERT_EQ(allShowing("road scene/animals/giraffe/head.png").size(), 1u);

    Node* tree = hillTrees[0];
    Node* head = picture("road scene/animals/giraffe/head.png");
    Node* tail = picture("road scene/animals/giraffe/tail.png");
    // The anchor at the middle of the foot makes the tree swing about its base instead of its
    // centre.
    EXPECT_EQ(tree->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_NEAR(tree->getRotation(), -3, 0.1) << "its swing starts at -3 degrees";
    // One swing from -3 to 3 degrees takes 3 s, so after 3 s more the tree is back where it began.
    harness->seconds(3);
    EXPECT_NEAR(tree->getRotation(), 3, 0.15);
    EXPECT_NEAR(head->getRotation(), 3, 0.15);
    EXPECT_NEAR(tail->getRotation(), 7, 0.15);
    harness->seconds(3);
    EXPECT_NEAR(tree->getRotation(), -3, 0.15);
    EXPECT_NEAR(head->getRotation(), -3, 0.15);
    EXPECT_NEAR(tail->getRotation(), -7, 0.15);
    EXPECT_EQ(tail->getAnchorPoint(), Vec2(0.85f, 0.1f));
}

} // namespace
