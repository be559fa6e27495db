/*
 * Steps the bus-boarding level through time and checks, at chosen frames, what shows, where it
 * stands, what has sounded and what was logged. One table of kids and a few frame constants supply
 * the expectations, so a change to the level's timing has to be carried through both. The fixture
 * starts the level, and the tests move forward from one frame to a later one. Two parameterised
 * suites enter at named moments, one to touch all over the level and one to leave by the back
 * button. The sound helpers read the recorded events, so what a test needs from them must be
 * fetched before it clears them.
 */
#include "support/GameTest.h"

#include "levels/bus/GoingForTrip.h"

#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kSparkle = "sounds/sparkle.wav";
constexpr const char* kEngineSound = "sounds/Truck Idle And Pull Off.mp3";

// Frames from the start of the level (60 a second).
constexpr std::int64_t kCycle = 15 * 60;
// Four kids at 900 frames each, so the teacher's turn starts at frame 3600.
constexpr std::int64_t kTeacherBoards = 4 * kCycle;
// The seated teacher shows after 0.5 s; then the closing takes 101 raises, a frame apart.
constexpr std::int64_t kDoorsClosed = kTeacherBoards + 30 + 101;
// A second of idling and four seconds of driving after the doors: 3731 + 60 + 240 = frame 4031.
constexpr std::int64_t kBusGone = kDoorsClosed + 60 + 240;

// The kids in the order the teacher calls them.
struct Called {
    // Path of the sound that calls the kid; it also labels the kid in failure messages.
    const char* name;
    const char* answer;
    // Names the sprite seen from the start until the kid turns at the bus; the one named by
    // backFrames takes its place there.
    const char* frontFrames;
    const char* backFrames;
    // Picture of the kid at the window, hidden until the kid's cycle ends.
    const char* seat;
    Vec2 startsAt;
};

// A row's index is also the kid's cycle number: row 2 is called in the cycle that starts at frame
// 1800. Reordering the rows shifts every expected time.
const std::vector<Called> kCalled = {
    {"sounds/tracy.mp3", "sounds/ok.mp3", "gg", "ggb", "going for trip/bus/characters/2.png", {364.51f, 252}},
    {"sounds/peter.mp3", "sounds/ok male.mp3", "b", "boyb", "going for trip/bus/characters/3.png", {113.52f, 261}},
    {"sounds/kenny.mp3", "sounds/ok.mp3", "g", "gb", "going for trip/bus/characters/1.png", {238.59f, 300}},
    {"sounds/roy.mp3", "sounds/ok male.mp3", "bb", "boybb", "going for trip/bus/characters/4.png", {201.41f, 236}},
};

class GoingForTripTest : public testing_support::GameTest {
protected:
    GoingForTripTest() { start(&GoingForTrip::createScene); }

    Node* bus() const { return picture("going for trip/bus/bus.png"); }
    Node* doorLeft() const { return picture("going for trip/bus/door.png"); }
    Node* doorRight() const { return picture("going for trip/bus/door2.png"); }
    Node* teacher() const { return picture("main/character/character.png"); }
    Node* busTeacher() const { return picture("going for trip/bus/characters/teacher.png"); }
    Node* closedEyes() const { return picture("main/character/close-eyes.png"); }
    // Null if the picture found is not a particle system.
    ParticleSystem* starBurst() const
    {
        return dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist"));
    }
    std::vector<Node*> tyres() const { return allShowing("going for trip/bus/tyre.png"); }

    // Id of the first recorded play of the engine sound, or 0 if there is none. Clearing the
    // events loses it, so callers that clear keep the id first.
    unsigned engineSoundId() const
    {
        for (const TraceEvent& e : harness->eventsNamed("sound")) {
            if (e.text("op") == "play" && e.text("path") == kEngineSound) {
                return static_cast<unsigned>(*e.number("id"));
            }
        }
        return 0;
    }
    // Sees only stops recorded since the events were last cleared.
    bool stopped(unsigned id) const
    {
        for (const TraceEvent& e : harness->eventsNamed("sound")) {
            if (e.text("op") == "stop" && e.number("id") == id) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(GoingForTripTest, FourKidsAreCalledOneByOneAndEachWalksInAndSitsAtAWindow)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_EQ(busTeacher()->getOpacity(), 0);
    for (const Called& kid : kCalled) {
        Node* front = sheetSprite(kid.frontFrames);
        EXPECT_EQ(front->getPosition(), kid.startsAt) << kid.frontFrames;
        EXPECT_TRUE(front->isVisible());
        EXPECT_FALSE(sheetSprite(kid.backFrames)->isVisible());
        EXPECT_FALSE(picture(kid.seat)->isVisible());
    }

    // The checks run in rising frame order, and each kid's last check falls on the frame where the
    // next kid's cycle starts.
    for (std::size_t n = 0; n < kCalled.size(); ++n) {
        SCOPED_TRACE(kCalled[n].name);
        const std::int64_t start = static_cast<std::int64_t>(n) * kCycle;
        Node* front = sheetSprite(kCalled[n].frontFrames);
        Node* back = sheetSprite(kCalled[n].backFrames);
        Node* seat = picture(kCalled[n].seat);

        // The hand has waved up by 3 s, when the name is called.
        runTo(start + 240);
        EXPECT_EQ(picture("main/character/left-hand.png")->getRotation(), -10);
        runTo(start + 540 + 30);
        // At 9 s the kid answers and sets off, walking (its frames change).
        const std::string frameNow = front->imageName();
        harness->frames(10);
        EXPECT_NE(front->imageName(), frameNow);
        // The kids all start left of the bus stop at x 658.59, so walking there means a growing x.
        EXPECT_EQ(front->getPosition().x > kCalled[n].startsAt.x, true);
        // The walk runs from frame 540 to 720 of the cycle; 15 frames more land inside the
        // half-second wait before the turn at 750.
        runTo(start + 720 + 15);
        EXPECT_EQ(front->getPosition(), Vec2(658.59f, 236)) << "stopped at the bus";
        // A walking animation still running would make this count 2.
        EXPECT_EQ(front->getNumberOfRunningActions(), 1u) << "only the wait before turning";
        // At the turn the front sprite is swapped for the back one, which then shrinks to half
        // size on its way into the door.
        runTo(start + 750 + 1);
        EXPECT_FALSE(front->isVisible());
        EXPECT_TRUE(back->isVisible());
        runTo(start + 870);
        EXPECT_EQ(back->getPosition(), Vec2(669.58f, 335)) << "in the door";
        EXPECT_FLOAT_EQ(back->getScale(), 0.5f);
        EXPECT_FALSE(seat->isVisible());
        runTo(start + kCycle);
        EXPECT_EQ(back->getOpacity(), 0);
        EXPECT_TRUE(seat->isVisible());
        EXPECT_TRUE(starBurst()->isActive());
    }

    // Kid n's three sounds come at 900n + 180, 900n + 540 and 900n + 900. For the last kid, n = 3,
    // that gives 2880, 3240 and 3600. The whole list is compared, so an extra or repeated sound
    // fails too.
    const std::vector<std::pair<std::int64_t, std::string>> expected = {
        {180, "sounds/tracy.mp3"},         {540, "sounds/ok.mp3"},         {900, kSparkle},
        {1080, "sounds/peter.mp3"},        {1440, "sounds/ok male.mp3"},   {1800, kSparkle},
        {1980, "sounds/kenny.mp3"},        {2340, "sounds/ok.mp3"},        {2700, kSparkle},
        {2880, "sounds/roy.mp3"},          {3240, "sounds/ok male.mp3"},   {3600, kSparkle},
    };
    EXPECT_EQ(timedSounds(), expected);
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(GoingForTripTest, TheTeacherBoardsTheDoorsCloseAndTheBusDrivesOff)
{
    runTo(kTeacherBoards + 29);
    EXPECT_LT(doorLeft()->getScaleX(), 0) << "open until she is in";
    EXPECT_EQ(busTeacher()->getOpacity(), 0);
    runTo(kTeacherBoards + 30);
    EXPECT_EQ(teacher()->getOpacity(), 0);
    // The parts have opacities of their own, so the teacher's own 0 does not prove that they are
    // gone.
    for (int tag = 1; tag <= 6; ++tag) {
        EXPECT_EQ(teacher()->getChildByTag(tag)->getOpacity(), 0) << "part " << tag;
    }
    EXPECT_EQ(busTeacher()->getOpacity(), 255);

    // The leaves go from -0.01 to 1 in steps of 0.01, which is 101 raises. With the first at frame
    // 3630, the last falls on 3730, one before kDoorsClosed.
    runTo(kDoorsClosed - 2);
    EXPECT_LT(doorLeft()->getScaleX(), 1);
    runTo(kDoorsClosed - 1);
    EXPECT_EQ(doorLeft()->getScaleX(), 1) << "the 101st raise lands exactly on 1";
    EXPECT_EQ(doorRight()->getScaleX(), 1);
    EXPECT_EQ(logged("closed...."), 0u);
    // The call after it starts the engine.
    runTo(kDoorsClosed);
    EXPECT_EQ(logged("closed...."), 1u);
    ASSERT_FALSE(timedSounds().empty());
    EXPECT_EQ(timedSounds().back(), std::make_pair(kDoorsClosed, std::string(kEngineSound)));

    // The engine idles for a second, then the bus pulls away with its tyres turning.
    const float busY = bus()->getPositionY();
    runTo(kDoorsClosed + 59);
    EXPECT_EQ(bus()->getPositionX(), 676.06f);
    runTo(kDoorsClosed + 90);
    EXPECT_GT(bus()->getPositionX(), 676.06f);
    for (Node* tyre : tyres()) {
        EXPECT_NE(tyre->getRotation(), 0);
    }
    runTo(kBusGone - 1);
    EXPECT_FALSE(nextButton()->isVisible());
    runTo(kBusGone);
    EXPECT_EQ(bus()->getPosition(), Vec2(1600, busY));
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_TRUE(stopped(engineSoundId())) << "the engine falls silent once the bus has gone";
    // Still one, so the closing did not run on or start again during the drive.
    EXPECT_EQ(logged("closed...."), 1u);
    EXPECT_EQ(harness->audio().loopingCount(), 0u);

    // Next leads on to the road.
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("RoadScene");
}

TEST_F(GoingForTripTest, TheDoorsOpenOnceForTheFirstKidAndStayOpenUntilTheTeacherIsIn)
{
    // One frame before the first kid turns, the doors are still fully closed.
    runTo(749);
    EXPECT_EQ(doorLeft()->getScaleX(), 1);
    runTo(900);
    const float openLeft = doorLeft()->getScaleX();
    EXPECT_NEAR(openLeft, -0.01f, 1e-4f) << "a sliver, mirrored";
    EXPECT_EQ(doorRight()->getScaleX(), openLeft);
    // Each leaf says "stop...." on each of the last steps that find it at 0.01 or less.
    const std::size_t firstOpening = logged("stop....");
    // Two leaves logging the same number of times give an even total, and at least two logs from
    // each make 4.
    EXPECT_EQ(firstOpening % 2, 0u);
    EXPECT_GE(firstOpening, 4u);

    // The later kids find the doors open: they only log, once per leaf.
    for (int n = 1; n < 4; ++n) {
        // Ten frames after this kid's turn at 750. Each later kid adds one log per leaf, so the
        // total after the fourth kid is firstOpening + 6.
        runTo(n * kCycle + 760);
        EXPECT_EQ(doorLeft()->getScaleX(), openLeft);
        EXPECT_EQ(doorRight()->getScaleX(), openLeft);
        EXPECT_EQ(logged("stop...."), firstOpening + 2u * static_cast<std::size_t>(n));
    }
    runTo(kTeacherBoards + 29);
    EXPECT_EQ(doorLeft()->getScaleX(), openLeft);
}

TEST_F(GoingForTripTest, TheBlinkIsStoppedSoTheClosedEyesNeverComeBackOnceSheHasGone)
{
    runTo(kTeacherBoards + 30);
    EXPECT_EQ(closedEyes()->getNumberOfRunningActions(), 0u);
    // Eight seconds from frame 3630 reach frame 4110, past the bus's departure at 4031, so the
    // whole ending is watched.
    for (int second = 0; second < 8; ++second) {
        harness->seconds(1);
        EXPECT_EQ(closedEyes()->getOpacity(), 0) << second;
    }
}

// Many places over the kids, the teacher, the bus and its doors, but not the two buttons.
std::vector<Vec2> placesAwayFromTheButtons()
{
    // The grid has 16 columns and 11 rows, 176 points. The rows at 500, 560 and 620 lose the
    // columns at 20, 80, 860 and 920, which leaves 164.
    std::vector<Vec2> places;
    for (float x = 20; x < 960; x += 60) {
        for (float y = 20; y < 640; y += 60) {
            const bool nearAButton = y > 460 && (x < 110 || x > 850);
            if (!nearAButton) {
                places.emplace_back(x, y);
            }
        }
    }
    return places;
}

struct Moment {
    const char* name;
    std::int64_t frame;
};

void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

// Frames are counted from the level's start, as in the other tests.
class BoardingTouchesAt : public GoingForTripTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(BoardingTouchesAt, ChangeNothing)
{
    runTo(GetParam().frame);
    harness->clearEvents();
    Node* level = layer<GoingForTrip>();
    // Taken just before the touches and compared after them; the loop asks for no frames in
    // between, so a difference comes from the touches and not from the level moving on.
    const std::string before = stateAndActionsOf(level);
    const std::vector<Vec2> places = placesAwayFromTheButtons();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Vec2 p = places[i];
        // With 164 places, a step of 7 shares no factor with the count, so each place serves once
        // as the far end. Only the point where the finger goes down is sure to be clear of the
        // buttons, as the later points mix the coordinates of two places.
        const Vec2 q = places[(i * 7 + 3) % places.size()];
        harness->down(0, p.x, p.y);
        harness->move(0, q.x, q.y);
        harness->move(0, p.x, q.y);
        // Odd touches end with a lift and even ones with a cancel, so both endings are tried.
        if (i % 2) {
            harness->up(0, q.x, p.y);
        } else {
            harness->cancel(0);
        }
    }
    EXPECT_EQ(stateAndActionsOf(level), before);
    EXPECT_TRUE(harness->events().empty());
}

// Each frame lies inside the stage it is named for: 600 within the walk from 540 to 720, 800
// within the opening that follows the turn at 750, 3680 within the closing from 3630 to 3730, and
// 3851 within the drive from 3791 to 4031.
INSTANTIATE_TEST_SUITE_P(GoingForTrip, BoardingTouchesAt,
                         ::testing::Values(Moment{"atTheStart", 1}, Moment{"whileTheNameIsCalled", 181},
                                           Moment{"whileAKidWalks", 600}, Moment{"whileTheDoorsOpen", 800},
                                           Moment{"whileTheDoorsClose", kTeacherBoards + 80},
                                           Moment{"whileTheBusDrivesOff", kDoorsClosed + 120},
                                           Moment{"withNextShown", kBusGone + 5}));

class BoardingBackAt : public GoingForTripTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(BoardingBackAt, LeavesForTheServiceAndNothingOfTheLevelRunsOn)
{
    runTo(GetParam().frame);
    // Looked up before the events are cleared, which would drop the record of the play.
    const unsigned engine = engineSoundId();
    const bool engineRunning = engine != 0 && !stopped(engine);
    // Ties the recorded sound to the timetable: the engine runs from frame 3731 up to, but not
    // including, 4031.
    EXPECT_EQ(engineRunning, GetParam().frame >= kDoorsClosed && GetParam().frame < kBusGone);
    harness->clearEvents();
    // Holds a reference across the scene change, so the level can still be inspected after its
    // scene has been replaced.
    RefPtr<Node> level(layer<GoingForTrip>());
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("CarWashScene");
    harness->seconds(1);
    EXPECT_NE(runningScene(), "GoingForTrip");
    if (engineRunning) {
        EXPECT_TRUE(stopped(engine)) << "the engine is not heard in the next scene";
    }

    const std::string left = stateAndActionsOf(level.get());
    harness->clearEvents();
    // Seventy seconds are 4200 frames, more than the 4031 the whole level takes, so a leftover
    // timer or action has time to show itself.
    harness->seconds(70);
    // The next scene may make sounds of its own, so only sounds of this level are ruled out.
    for (const std::string& sound : harness->soundsPlayed()) {
        EXPECT_EQ(sound.find("sounds/tracy"), std::string::npos);
        EXPECT_NE(sound, kSparkle);
        EXPECT_NE(sound, kEngineSound);
    }
    EXPECT_EQ(stateAndActionsOf(level.get()), left);
}

INSTANTIATE_TEST_SUITE_P(GoingForTrip, BoardingBackAt,
                         ::testing::Values(Moment{"atTheStart", 1}, Moment{"whileTheHandWaves", 150},
                                           Moment{"whileAKidWalks", 600}, Moment{"whileTheDoorsOpen", 800},
                                           Moment{"whileTheThirdKidIsCalled", 2 * kCycle + 200},
                                           Moment{"whileTheDoorsClose", kTeacherBoards + 80},
                                           Moment{"whileTheEngineIdles", kDoorsClosed + 30},
                                           Moment{"whileTheBusDrivesOff", kDoorsClosed + 120},
                                           Moment{"withNextShown", kBusGone + 5}));

TEST_F(GoingForTripTest, ComingBackStartsAgainFromTheFirstCall)
{
    // Frame 1900 is in the third kid's turn, with two kids seated and the doors open, so anything
    // carried over into the new level would show.
    runTo(2 * kCycle + 100);
    harness->director().replaceSceneWithFade(GoingForTrip::createScene(), 0.5f);
    harness->frames(1);
    harness->clearEvents();
    const std::int64_t again = now();
    // 186 frames take in the first call at 180 and stop well before the answer at 540, hence
    // exactly one sound.
    harness->seconds(3.1);
    const std::vector<std::pair<std::int64_t, std::string>> sounds = timedSounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].second, "sounds/tracy.mp3");
    // Counting starts after the new level's first frame, so a difference of up to two frames is
    // allowed.
    EXPECT_NEAR(static_cast<double>(sounds[0].first - again), 180, 2);
    for (const Called& kid : kCalled) {
        EXPECT_EQ(sheetSprite(kid.frontFrames)->getPosition(), kid.startsAt);
        EXPECT_FALSE(picture(kid.seat)->isVisible());
    }
    EXPECT_EQ(doorLeft()->getScaleX(), 1);
}

} // namespace
