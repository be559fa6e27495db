#include "FireSceneFixture.h"
#include "support/GameTest.h"

#include "levels/camp/FishScene.h"
#include "menus/LoadingScene.h"
#include "menus/SelectionScene.h"

#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::GameTest;

namespace {

constexpr const char* kCatchSound = "sounds/fish.mp3";

// The fishing level on its real pictures, played with fingers on its arrow
// buttons. Sprites are found by their pictures.
class FishSceneTest : public GameTest {
public:
    FishSceneTest()
    {
        start(&FishScene::createScene);
        harness->frames(1);
    }
    using GameTest::harness;

    Sprite* fish(int n) const { return static_cast<Sprite*>(picture("fishing/fish" + std::to_string(n) + ".png")); }
    Node* boat() const { return picture("fishing/boat.png"); }
    Node* netFront() const { return picture("fishing/jal1.png"); }
    Node* netBack() const { return picture("fishing/jal2.png"); }
    Node* netLine() const { return picture("fishing/jal.png"); }
    Node* background() const { return picture("fishing/bg/bg.png"); }
    Node* water() const { return picture("fishing/bg/water.png"); }
    Node* bird() const
    {
        return harness->find([](Node* n) { return n->imageName().rfind("fishing/bg/bird", 0) == 0; });
    }
    std::vector<Node*> trees() const
    {
        std::vector<Node*> found;
        for (Node* child : background()->getChildren()) {
            if (child->imageName() == "camp/tree/4.png") {
                found.push_back(child);
            }
        }
        return found;
    }
    ParticleSystem* starBurst() const { return dynamic_cast<ParticleSystem*>(picture("fishing/fW_Green.plist")); }
    // An arrow button, "up", "down", "left" or "right", at rest or held.
    MenuItemImage* arrow(const std::string& name) const
    {
        return static_cast<MenuItemImage*>(harness->find([&](Node* n) {
            return std::string(n->typeName()) == "MenuItem" &&
                   (n->imageName() == "fishing/bg/" + name + ".png" || n->imageName() == "arrows/" + name + ".png");
        }));
    }
    bool caught(int n) const { return fish(n)->getParent() == boat(); }
    int caughtCount() const
    {
        int count = 0;
        for (int n = 1; n <= 7; ++n) {
            count += caught(n);
        }
        return count;
    }
    std::vector<std::string> requested() const
    {
        std::vector<std::string> scenes;
        for (const TraceEvent& e : harness->eventsNamed("replace")) {
            scenes.push_back(e.text("scene") + " " + e.text("transition"));
        }
        return scenes;
    }

    // A finger holds the arrow for `frames` frames and lifts.
    void hold(const std::string& name, int frames)
    {
        // Worked out once before the touch, for both the press and the lift. The net moves 6 a
        // frame while the arrow is held and not in the frame after the lift: five frames of up
        // take it from 18 to 48. The call lasts one frame more than asked for.
        const Vec2 p = centre(arrow(name));
        harness->down(0, p.x, p.y);
        harness->frames(frames);
        harness->up(0, p.x, p.y);
        harness->frames(1);
    }
    // Runs frame by frame until fish n is caught, for at most `seconds`.
    bool waitForCatch(int n, double seconds)
    {
        // Checking after each frame stops the run in the very frame of the catch, which the test
        // of the fish's first steps into the boat relies on. With 12 seconds the limit is 720
        // frames.
        for (int f = 0; f < static_cast<int>(seconds * 60) && !caught(n); ++f) {
            harness->frames(1);
        }
        return caught(n);
    }

    // With the net where it starts, five of the fish swim into it. The one
    // at 110 and the one at 40 need it lower; each is waited for at its
    // height, and the net goes back up afterwards. The last to come by is
    // the seventh.
    void catchAllButTheLast()
    {
        // Five frames at 6 each bring the net from 18 to -12, low enough for the second fish. The
        // fish are listed in the order they come by, and each wait begins where the one before
        // ended.
        hold("down", 5);
        catchNext(2);
        hold("up", 5);
        for (int n : {3, 4, 1}) {
            catchNext(n);
        }
        // Seventeen frames take the net to -84 for the fifth fish. The same number of frames up
        // restores 18 for the sixth and the seventh.
        hold("down", 17);
        catchNext(5);
        hold("up", 17);
        catchNext(6);
    }
    void catchAllSeven()
    {
        catchAllButTheLast();
        catchNext(7);
    }
    // The catches come seconds apart, after the fireworks of the one before
    // have burnt out: each catch starts them again. Until the seventh, next
    // stays hidden.
    void catchNext(int n)
    {
        bool burntOut = false;
        for (int f = 0; f < 12 * 60 && !caught(n); ++f) {
            EXPECT_FALSE(nextButton()->isVisible()) << n;
            // Read before each frame, so that after the loop it holds the state just ahead of the
            // catch. Afterwards it would be too late, as the catch itself starts the fireworks
            // again. If fish n is already in, the loop does not run and the check below fails.
            burntOut = !starBurst()->isActive();
            harness->frames(1);
        }
        // A fatal check leaves just this helper; the calling test goes on with its next step.
        ASSERT_TRUE(caught(n)) << n;
        EXPECT_TRUE(burntOut) << n << ": the fireworks before were over";
        EXPECT_TRUE(starBurst()->isActive()) << n;
        EXPECT_TRUE(starBurst()->isVisible()) << n;
    }
};

TEST_F(FishSceneTest, BuildsTheLakeWithTheNetHangingFromTheBoatAndNextHidden)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_TRUE(assetProblems().empty());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(backButton()->isVisible());

    EXPECT_EQ(background()->getPosition(), Vec2(320, 320));
    EXPECT_EQ(boat()->getPosition(), Vec2(300.85f, 320));
    // Hung by its top edge, the rope grows downwards when its vertical scale rises, so its lower
    // end can follow the net.
    EXPECT_EQ(netLine()->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(netLine()->getScaleY(), 0.7f);
    for (Node* half : {netFront(), netBack()}) {
        EXPECT_EQ(half->getParent(), boat());
        EXPECT_EQ(half->getPosition(), Vec2(490.99f, 18));
        EXPECT_EQ(half->getOpacity(), 150);
    }
    // The rope reaches down to the net's top edge.
    EXPECT_NEAR(canvasBox(netLine()).getMinY(), canvasBox(netFront()).getMaxY(), 1);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(fish(n)->getOpacity(), 150) << n;
        EXPECT_FALSE(caught(n)) << n;
    }

    const std::vector<Node*> standing = trees();
    ASSERT_EQ(standing.size(), 27u);
    EXPECT_EQ(standing.front()->getPosition(), Vec2(723.94f, 452));
    EXPECT_EQ(standing.back()->getPosition(), Vec2(90.14f, 370));
    EXPECT_EQ(water()->getParent(), background());

    ParticleSystem* bubbles = dynamic_cast<ParticleSystem*>(picture("fishing/bubbleparticle.plist"));
    ASSERT_NE(bubbles, nullptr);
    EXPECT_EQ(bubbles->getPosition(), Vec2(480, 90));
    EXPECT_EQ(bubbles->definition().maxParticles, 100);
    EXPECT_EQ(bubbles->definition().positionVariance, Vec2(1500, 350));
    EXPECT_TRUE(bubbles->isActive());

    ASSERT_NE(starBurst(), nullptr);
    EXPECT_FALSE(starBurst()->isVisible());
    EXPECT_EQ(starBurst()->getPosition(), Vec2(480, 320));
    EXPECT_EQ(starBurst()->getLocalZOrder(), 20);

    // Trees sway about their feet, the shimmer fades, the bird beats its wings.
    harness->seconds(3);
    EXPECT_EQ(standing.front()->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_NEAR(standing.front()->getRotation(), 3, 0.1);
    harness->seconds(1.1);
    EXPECT_LT(water()->getOpacity(), 40);
    const std::string wing = bird()->imageName();
    harness->seconds(0.2);
    EXPECT_NE(bird()->imageName(), wing);
}

// Each arrow takes the touches on its own picture, the tips of its head and
// its stem too, though the four boxes overlap at their corners.
TEST_F(FishSceneTest, EachArrowIsBigAndTakesTheTouchesOnItsOwnPicture)
{
    struct Press {
        const char* arrow;
        Vec2 points[4];
    };
    // Each row gives the two wide corners of the arrow's head, its point and a spot on its stem,
    // in that order.
    const Press presses[] = {
        {"up", {{764, 155}, {849, 155}, {806, 192}, {806, 110}}},
        {"down", {{764, 45}, {849, 45}, {806, 7}, {806, 90}}},
        {"left", {{750, 58}, {750, 142}, {712, 100}, {785, 108}}},
        {"right", {{864, 58}, {864, 142}, {900, 100}, {826, 108}}},
    };
    for (const Press& press : presses) {
        const Rect box = canvasBox(arrow(press.arrow));
        EXPECT_GE(std::min(box.size.width, box.size.height), 90) << press.arrow;
        for (Vec2 p : press.points) {
            harness->down(0, p.x, p.y);
            for (const char* other : {"up", "down", "left", "right"}) {
                EXPECT_EQ(arrow(other)->isSelected(), std::string(other) == press.arrow)
                    << press.arrow << " pressed at " << p.x << ", " << p.y << "; " << other;
            }
            harness->cancel(0);
        }
    }
}

struct Hold {
    const char* name;
    const char* arrow;
    int frames;
    float netY;
    float lineScale;
};

// GoogleTest finds this through the argument's namespace and uses it to print the parameter;
// without it a failure would show raw bytes.
void PrintTo(const Hold& c, std::ostream* out) { *out << c.name; }

class HoldingAnArrow : public FishSceneTest, public ::testing::WithParamInterface<Hold> {};

// Each frame moves the net by 6 and changes the rope's scale by 0.02. Ten frames down give 18 - 60
// = -42 and 0.7 + 0.2 = 0.9. The ends are 84, after 11 frames up, and -150, after 28 down, and a
// longer hold stays there.
TEST_P(HoldingAnArrow, MovesTheNetAStepAFrameAndStopsAtItsEnd)
{
    const Hold& c = GetParam();
    harness->clearEvents();
    hold(c.arrow, c.frames);
    for (Node* half : {netFront(), netBack()}) {
        EXPECT_FLOAT_EQ(half->getPositionY(), c.netY);
        EXPECT_EQ(half->getPositionX(), 490.99f);
    }
    EXPECT_NEAR(netLine()->getScaleY(), c.lineScale, 1e-5);
    EXPECT_NEAR(canvasBox(netLine()).getMinY(), canvasBox(netFront()).getMaxY(), 1);
    // An arrow's release does nothing of its own.
    EXPECT_TRUE(harness->eventsNamed("sound").empty());
    EXPECT_TRUE(harness->logLines().empty());
    EXPECT_EQ(background()->getPosition(), Vec2(320, 320));
}

// Both ends are tried twice, with the exact number of frames and with 40, so that stopping early
// or running past shows. The labels become part of the test names, so they must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    FishScene, HoldingAnArrow,
    ::testing::Values(Hold{"upForFiveFrames", "up", 5, 48, 0.6f}, Hold{"upUntilTheTop", "up", 11, 84, 0.48f},
                      Hold{"upLongAfterTheTop", "up", 40, 84, 0.48f}, Hold{"downForTenFrames", "down", 10, -42, 0.9f},
                      Hold{"downUntilTheBottom", "down", 28, -150, 1.26f},
                      Hold{"downLongAfterTheBottom", "down", 40, -150, 1.26f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishSceneTest, OnlyTheFramesInWhichAnArrowIsHeldMoveTheNet)
{
    auto netY = [&] { return netFront()->getPositionY(); };
    harness->clearEvents();

    // A tap holds it for one frame; its call-back adds nothing.
    tapOn(arrow("up"));
    // From 18, one frame gives 24; a call-back that moved the net too would give another height.
    EXPECT_EQ(netY(), 24);
    for (const char* name : {"up", "down", "left", "right"}) {
        arrow(name)->activate();
    }
    harness->frames(5);
    EXPECT_EQ(netY(), 24);
    EXPECT_EQ(background()->getPositionX(), 320);
    EXPECT_TRUE(harness->eventsNamed("sound").empty());
    EXPECT_TRUE(harness->eventsNamed("replace").empty());

    // A finger that slides off the arrow stops the net, and back on starts it.
    const Vec2 down = centre(arrow("down"));
    harness->down(0, down.x, down.y);
    harness->frames(3);
    // Three frames down from 24 make 6, and the two frames after the finger's return make -6; the
    // five in between add nothing.
    EXPECT_EQ(netY(), 6);
    harness->move(0, 500, 400);
    harness->frames(5);
    EXPECT_EQ(netY(), 6);
    harness->move(0, down.x, down.y);
    harness->frames(2);
    EXPECT_EQ(netY(), -6);

    // A touch the system cancels lets go of it.
    harness->cancel(0);
    harness->frames(5);
    EXPECT_EQ(netY(), -6);
    EXPECT_FALSE(arrow("down")->isSelected());
}

TEST_F(FishSceneTest, TheScenerySlidesTenAFrameBetweenItsEndsTakingOnlyTheTreesAndTheShimmer)
{
    Node* tree = trees().front();
    const Vec2 treeAt = at(tree);
    const Vec2 waterAt = at(water());
    const Vec2 boatAt = at(boat());
    harness->clearEvents();

    hold("right", 40);
    EXPECT_EQ(background()->getPosition(), Vec2(0, 320));
    std::vector<std::string> lines = harness->logLines();
    // The scenery starts at 320 and moves 10 a frame, so it reaches 0 after 32 frames; the other 8
    // of the 40 neither move it nor write a line.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines.front(), "bg left 310.000000");
    EXPECT_EQ(lines.back(), "bg left 0.000000");
    EXPECT_EQ(at(tree), treeAt - Vec2(320, 0));
    EXPECT_EQ(at(water()), waterAt - Vec2(320, 0));
    EXPECT_EQ(at(boat()), boatAt);
    EXPECT_EQ(netFront()->getParent(), boat());

    harness->clearEvents();
    hold("left", 100);
    EXPECT_EQ(background()->getPosition(), Vec2(960, 320));
    lines = harness->logLines();
    ASSERT_EQ(lines.size(), 96u);
    EXPECT_EQ(lines.front(), "bg right 10.000000");
    EXPECT_EQ(lines.back(), "bg right 960.000000");
    // The scenery went 320 to the left and then 960 to the right, which leaves it 640 to the right
    // of where the positions were taken.
    EXPECT_EQ(at(tree), treeAt + Vec2(640, 0));
    EXPECT_EQ(at(boat()), boatAt);

    // The fish, the clouds and the bird keep to their own ways.
    FishScene* level = layer<FishScene>();
    // The cast gives the list a single element type: fish() returns a Sprite pointer, the others
    // Node pointers, and the loop could not deduce its type from both.
    for (Node* own : {static_cast<Node*>(fish(1)), picture("fishing/bg/cloud1.png"), bird()}) {
        EXPECT_EQ(own->getParent(), level) << own->imageName();
    }
    const float cloudX = picture("fishing/bg/cloud1.png")->getPositionX();
    const float fishX = fish(1)->getPositionX();
    hold("right", 1);
    // Within the two frames of this hold these nodes drift less than 2 on their own; carried along
    // with the scenery they would be off by about 10.
    EXPECT_NEAR(picture("fishing/bg/cloud1.png")->getPositionX(), cloudX, 2);
    EXPECT_NEAR(fish(1)->getPositionX(), fishX, 2);
    EXPECT_EQ(background()->getPositionX(), 950);
}

struct Swimming {
    int fish;
    double seconds;
    Vec2 place;
};

// With the net at the bottom only the fish at 40 swims into it.
TEST_F(FishSceneTest, TheFishSwimAcrossAgainAndAgain)
{
    hold("down", 28);
    const Swimming places[] = {
        {4, 20, {500.0f, 223}},  // the fourth's first crossing slants up
        {2, 25, {800.4f, 110}},  // the second is on its second crossing
        {4, 45, {950.6f, 256}},  // and the fourth's later ones stay up
        {7, 60, {199.6f, 150}},
        {6, 90, {757.5f, 200}},
    };
    // The fixture's first frame, the 28 held ones and the one after the lift are 30 frames, half a
    // second.
    double now = 0.5;
    for (const Swimming& s : places) {
        // Runs just the difference, 19.5 seconds for the first row and 5 for the second, so the
        // rows must stay sorted by time.
        harness->seconds(s.seconds - now);
        now = s.seconds;
        EXPECT_NEAR(fish(s.fish)->getPositionX(), s.place.x, 1.5) << s.fish << " at " << s.seconds;
        EXPECT_NEAR(fish(s.fish)->getPositionY(), s.place.y, 1) << s.fish << " at " << s.seconds;
        EXPECT_FALSE(caught(s.fish));
    }
    EXPECT_EQ(caughtCount(), 1);
    EXPECT_TRUE(caught(5));
}

struct NetHeight {
    const char* name;
    int stepsDown;
    bool caught;
};

void PrintTo(const NetHeight& c, std::ostream* out) { *out << c.name; }

class FishPassingTheNet : public FishSceneTest, public ::testing::WithParamInterface<NetHeight> {};

// The second fish swims at 110 and is the first to reach the net, after
// about 9 s; nothing else comes by before 13 s.
TEST_P(FishPassingTheNet, IsCaughtOnlyWhenItsMiddleComesInsideTheFrontHalf)
{
    const NetHeight& c = GetParam();
    // One step leaves the net at 12, four at -6 and five at -12; between the last two lies the
    // height at which the fish's middle comes inside.
    hold("down", c.stepsDown);
    harness->seconds(9.9);
    const Rect fishBox = canvasBox(fish(2));
    const Rect netBox = canvasBox(netFront());
    // For the misses this shows that the fish is truly passing the net: the pictures overlap and
    // the middle is between its sides, so the height alone keeps it out.
    if (!caught(2)) {
        EXPECT_TRUE(fishBox.intersectsRect(netBox)) << "the picture overlaps the net";
        EXPECT_GT(fishBox.getMidX(), netBox.getMinX());
        EXPECT_LT(fishBox.getMidX(), netBox.getMaxX());
    }
    // Long enough for the fish to pass, and still ahead of 13 seconds, when another could come by
    // and spoil the count.
    harness->seconds(2.5);
    EXPECT_EQ(caught(2), c.caught);
    EXPECT_EQ(played(kCatchSound), c.caught ? 1u : 0u);
    EXPECT_EQ(caughtCount(), c.caught ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(FishScene, FishPassingTheNet,
                         ::testing::Values(NetHeight{"middleBelowTheNetsEdge", 1, false},
                                           NetHeight{"middleJustBelowTheNetsEdge", 4, false},
                                           NetHeight{"middleInsideTheNet", 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FishSceneTest, ACaughtFishFlopsIntoTheBoatWithASplashAndGreenFireworks)
{
    hold("down", 5);
    harness->clearEvents();
    ASSERT_TRUE(waitForCatch(2, 12));

    Sprite* caughtFish = fish(2);
    EXPECT_EQ(caughtFish->getLocalZOrder(), -8);
    EXPECT_EQ(caughtFish->getOpacity(), 255);
    // Put under the crane, it has made the first of its 18 steps to the stern.
    EXPECT_NEAR(caughtFish->getPositionX(), 544.23f - (544.23f - 67.61f) / 18, 0.01);
    // The first move covers 476.62 sideways in 18 frames, so one step is about 26.48 and the fish
    // stands near 517.75. Its height goes from -34 to -52, 1 a frame.
    EXPECT_NEAR(caughtFish->getPositionY(), -34 - 1.0f, 0.01);
    EXPECT_FALSE(caughtFish->isFlippedX());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kCatchSound}));
    EXPECT_TRUE(starBurst()->isVisible());
    EXPECT_TRUE(starBurst()->isActive());
    EXPECT_FALSE(nextButton()->isVisible());

    // Along under the hull, turned round, back, over the side and down:
    // 0.3 s, 18 frames, a move.
    harness->frames(17);
    // These 17 frames and the one already made complete the first move; each block of 18 after it
    // ends the next one, so the checks fall exactly on the turning points.
    EXPECT_EQ(caughtFish->getPosition(), Vec2(67.61f, -52));
    EXPECT_TRUE(caughtFish->isFlippedX());
    harness->frames(18);
    EXPECT_EQ(caughtFish->getPosition(), Vec2(544.23f, -34));
    EXPECT_FALSE(caughtFish->isFlippedX());
    harness->frames(18);
    EXPECT_EQ(caughtFish->getPosition(), Vec2(308.61f, 200));
    EXPECT_EQ(caughtFish->getNumberOfRunningActions(), 1u);
    harness->frames(18);
    EXPECT_EQ(caughtFish->getPosition(), Vec2(283.26f, 55));
    EXPECT_EQ(caughtFish->getNumberOfRunningActions(), 0u);

    // It stays in the boat, caught once, while the net goes on fishing.
    hold("up", 5);
    harness->seconds(30);
    EXPECT_EQ(caughtFish->getPosition(), Vec2(283.26f, 55));
    EXPECT_EQ(caughtFish->getParent(), boat());
    // Other fish may have swum in during the 30 seconds. The count of sounds matches the count of
    // fish, so none has splashed twice.
    EXPECT_EQ(played(kCatchSound), static_cast<std::size_t>(caughtCount()));
}

// The catches lie side by side, each in its own place and inside the boat,
// so that every one of them stays in view.
TEST_F(FishSceneTest, EachCatchLiesInAPlaceOfItsOwnInsideTheBoat)
{
    catchAllSeven();
    harness->seconds(2);
    const Rect hull = canvasBox(boat());
    std::vector<Vec2> places;
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE("fish " + std::to_string(n));
        ASSERT_TRUE(caught(n));
        EXPECT_EQ(fish(n)->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(fish(n)->getLocalZOrder(), -8);
        const Rect box = canvasBox(fish(n));
        EXPECT_GE(box.getMinX(), hull.getMinX());
        EXPECT_LE(box.getMaxX(), hull.getMaxX());
        EXPECT_EQ(std::count(places.begin(), places.end(), fish(n)->getPosition()), 0);
        places.push_back(fish(n)->getPosition());
    }
}

// The arrows show that they work the net: they pulse until a finger first
// holds one, and from then on stand still at their own size.
TEST_F(FishSceneTest, TheArrowPadPulsesUntilItIsFirstHeld)
{
    const std::vector<std::string> arrows = {"up", "down", "left", "right"};
    for (int wait : {15, 20}) {
        harness->frames(wait);
        for (const std::string& name : arrows) {
            EXPECT_NE(arrow(name)->getScale(), 1.0f) << name;
            EXPECT_EQ(arrow(name)->getNumberOfRunningActions(), 1u) << name;
        }
    }
    hold("left", 1);
    for (int wait : {1, 90}) {
        harness->frames(wait);
        for (const std::string& name : arrows) {
            EXPECT_EQ(arrow(name)->getScale(), 1.0f) << name;
            EXPECT_EQ(arrow(name)->getNumberOfRunningActions(), 0u) << name;
        }
    }
}

// Two fish stopped in the net's middle are both taken in the next frame.
TEST_F(FishSceneTest, SeveralFishCaughtInOneFrameEachSplash)
{
    const Vec2 middle = centre(netFront());
    for (int n : {1, 7}) {
        // The swimming has to stop first, or it would carry the fish off the spot given next. The
        // offset by n keeps the two 6 apart, both near the middle.
        fish(n)->stopAllActions();
        fish(n)->setPosition(middle + Vec2(n, 0));
    }
    harness->clearEvents();
    harness->frames(1);
    EXPECT_TRUE(caught(1));
    EXPECT_TRUE(caught(7));
    const std::vector<TraceEvent> sounds = harness->eventsNamed("sound");
    ASSERT_EQ(sounds.size(), 2u);
    for (const TraceEvent& sound : sounds) {
        EXPECT_EQ(sound.text("path"), kCatchSound);
        EXPECT_EQ(sound.frame, sounds.front().frame);
    }
    EXPECT_TRUE(starBurst()->isVisible());
    EXPECT_TRUE(starBurst()->isActive());
}

TEST_F(FishSceneTest, NextShowsInTheFrameOfTheSeventhCatchAndLeadsToTheFruit)
{
    catchAllButTheLast();
    ASSERT_EQ(caughtCount(), 6);

    // The last one: next appears in the very frame it is caught.
    catchNext(7);
    // catchNext stops in the frame of the catch and has found the button hidden before each frame
    // up to it, so seeing it here ties its appearance to that one frame.
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(played(kCatchSound), 7u);
    EXPECT_TRUE(assetProblems().empty());
    harness->seconds(5);
    EXPECT_TRUE(nextButton()->isVisible());

    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_EQ(requested(), (std::vector<std::string>{"FruitScene fade"}));
}

TEST_F(FishSceneTest, TheLoadingScreenWithSceneNumTwoLeadsHere)
{
    LoadingScene::sceneNum = 2;
    host.interstitialClosedAt(1);
    start(&LoadingScene::createScene);
    // With the call on host above, three frames are enough; the test below makes no such call and
    // waits more than 11 seconds.
    harness->frames(3);
    EXPECT_EQ(runningScene(), "FishScene");
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_TRUE(assetProblems().empty());
    LoadingScene::sceneNum = 1;
}

// Number 11 on the map shows the loading screen, which runs out and leads here.
TEST_F(FishSceneTest, NumberElevenOnTheMapLeadsHereThroughTheLoadingScreen)
{
    start(&SelectionScene::createScene);
    harness->frames(1);
    harness->clearEvents();
    tapOn(harness->findByImage("selection scene/level numbers/11.png"));
    EXPECT_EQ(runningScene(), "LoadingScene");
    // Two waits bracket the change: at 11 seconds the loading screen still stands, and by 13 it
    // has given way to the lake.
    harness->seconds(11);
    EXPECT_EQ(runningScene(), "LoadingScene");
    harness->seconds(2);
    EXPECT_EQ(scenesRun(), (std::vector<std::string>{"LoadingScene", "FishScene"}));
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(assetProblems().empty());
    LoadingScene::sceneNum = 1;
}

// GoogleTest wants one fixture class for each suite; this empty subclass takes over the campfire
// helpers under a suite name of its own.
class FromTheCampfire : public fire_test::FireSceneTest {};

// The lit campfire's next fades to the loading screen, and that leads here.
TEST_F(FromTheCampfire, NextShowsTheLoadingScreenAndThenTheLake)
{
    lightFire();
    harness->clearEvents();
    tapOn(nextButton());
    wait(1);
    EXPECT_EQ(runningScene(), "LoadingScene");
    wait(12.5);
    EXPECT_EQ(scenesRun(), (std::vector<std::string>{"LoadingScene", "FishScene"}));
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_TRUE(assetProblems().empty());
    LoadingScene::sceneNum = 1;
}

struct LakeMoment {
    const char* name;
    std::function<void(FishSceneTest&)> reach;
};

void PrintTo(const LakeMoment& m, std::ostream* out) { *out << m.name; }

class BackFromTheLake : public FishSceneTest, public ::testing::WithParamInterface<LakeMoment> {};

TEST_P(BackFromTheLake, LeadsToTheCampfireAndNothingOfTheLakeRunsAgain)
{
    GetParam().reach(*this);
    harness->clearEvents();
    // These hold on to the layer and a fish after the scene has been replaced. Without them the
    // nodes could be destroyed with the scene, and reading the position further on would use freed
    // memory.
    RefPtr<Node> level(layer<FishScene>());
    RefPtr<Node> swimmer(fish(3));
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_EQ(requested(), (std::vector<std::string>{"FireScene fade"}));
    harness->seconds(1);
    EXPECT_EQ(runningScene(), "FireScene");
    const Vec2 fishAt = swimmer->getPosition();
    harness->clearEvents();
    harness->seconds(20);
    EXPECT_EQ(played(kCatchSound), 0u);
    for (const std::string& line : harness->logLines()) {
        // rfind from position 0 gives npos unless the line starts with "bg ", as the lines written
        // by a scenery step do.
        EXPECT_EQ(line.rfind("bg ", 0), std::string::npos) << line;
    }
    EXPECT_EQ(swimmer->getPosition(), fishAt);
}

INSTANTIATE_TEST_SUITE_P(
    FishScene, BackFromTheLake,
    ::testing::Values(LakeMoment{"atTheStart", [](FishSceneTest&) {}},
                      LakeMoment{"whileTheNetIsHeldDown",
                             [](FishSceneTest& t) {
                                 // Finger 1 stays on the arrow while back is tapped, so the level
                                 // is left with a button held. The fixture makes harness public,
                                 // which lets these functions use it from outside the class.
                                 const Vec2 p = t.centre(t.arrow("down"));
                                 t.harness->down(1, p.x, p.y);
                                 t.harness->frames(3);
                             }},
                      LakeMoment{"whileAFishFlops",
                             [](FishSceneTest& t) {
                                 t.hold("down", 5);
                                 ASSERT_TRUE(t.waitForCatch(2, 12));
                                 t.harness->frames(10);
                             }},
                      LakeMoment{"withNextShown", [](FishSceneTest& t) { t.catchAllSeven(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
