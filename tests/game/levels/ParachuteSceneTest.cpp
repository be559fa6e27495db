/*
 * Plays the parachute level with simulated touches on a frame clock and checks what is on screen,
 * heard and logged at given frames. The fixture starts the scene, so frame 0 is the start of the
 * first kid's turn. A turn runs by itself up to the wait and then stands still until the belt
 * touches the drop zone, so later times are counted from the frame of the drop. Helpers chain
 * these two counts from kid to kid, and the parametrised suites use the same chain to reach a
 * named moment before touching the screen or going back.
 */
#include "support/GameTest.h"

#include "levels/camp/ParachuteScene.h"
#include "menus/SelectionScene.h"

#include "engine/ParticleSystem.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kBackground = "parachute scene/bg.png";
constexpr const char* kBeltImage = "parachute scene/belt.png";

// Frames of a kid's turn (60 a second): from its start, the walk, the climb
// and the wait for the belt; from the drop, the glide, the landing and the
// next kid's turn.
constexpr std::int64_t kWalks = 180;
// Counted from the start of the turn like its neighbours, not from the stage before: the walk
// takes 420 - 180 = 240 frames, or 4 s, and the climb another 660 - 420 = 240.
constexpr std::int64_t kClimbs = 420;
constexpr std::int64_t kWaits = 660;
// From here on frames count from the drop, because the wait before it has no fixed length. The
// glide lasts 300 - 60 = 240 frames, and the landed kid is in view for 360 - 300 = 60 more before
// the next turn.
constexpr std::int64_t kGlides = 60;
constexpr std::int64_t kLands = 300;
constexpr std::int64_t kNextTurn = 360;

// The land starts with its lower-right corner at the screen's.
const Vec2 kLandStart{960 - 1620 / 2.0f, 1620 / 2.0f};
const Vec2 kBeltPlace{345.07f, 284};
// A finger that carries the belt here brings its box onto the drop zone, which is what makes the
// drop count.
const Vec2 kOnTheKid{413.52f, 433};

// The first three names are prefixes of sprite sheet frames, completed with a number from 1 and
// ".png", so "g" stands for "g1.png" and on. The landed picture is a file path of its own, which
// is why it is looked up with picture() and the others with sheetSprite(). The glide target is
// where the parachute is when the glide ends.
struct Kid {
    const char* walking;
    const char* backView;
    const char* parachute;
    const char* landed;
    Vec2 glideTarget;
    const char* cheer;
};

// The order is the order of the jumps: index n is used both for the kid and for the number of its
// turn.
const std::vector<Kid> kKids = {
    {"g", "gb", "gp", "parachute scene/1/gp1.png", {807.32f, 438}, "sounds/amazing.wav"},
    {"gg", "ggb", "ggp", "parachute scene/2/ggp1.png", {764.23f, 282}, "sounds/fabulous.wav"},
    {"b", "boyb", "bp", "parachute scene/3/bp1.png", {340.85f, 225}, "sounds/amazing.wav"},
    {"bb", "boybb", "bbp", "parachute scene/4/bbp1.png", {555.49f, 227}, "sounds/fabulous.wav"},
};

class ParachuteSceneTest : public testing_support::GameTest {
protected:
    ParachuteSceneTest() { start(&ParachuteScene::createScene); }

    Node* land() const { return picture(kBackground); }
    // The belt to drag and the one never shown whose box is the drop zone.
    Node* belt() const { return layerBelts().at(0); }
    // Told apart from the draggable belt by order alone, as both show the same image under the
    // same parent. If the scene added them the other way round, the two helpers would swap belts;
    // with fewer than two, at() throws.
    Node* beltTarget() const { return layerBelts().at(1); }
    std::vector<Node*> layerBelts() const
    {
        // The belts worn on the parachute pictures use this image too, so only those whose direct
        // parent is the layer are kept.
        std::vector<Node*> onTheLayer;
        for (Node* n : allShowing(kBeltImage)) {
            if (n->getParent() == layer<ParachuteScene>()) onTheLayer.push_back(n);
        }
        return onTheLayer;
    }
    // The belt on the parachute picture of kid n.
    Node* wornBelt(std::size_t n) const
    {
        // Finds the belt by its parent, so it does not depend on the order of the search. The
        // result is null if that kid's parachute carries no belt, and the tests use it without
        // checking.
        for (Node* b : allShowing(kBeltImage)) {
            if (b->getParent() == sheetSprite(kKids[n].parachute)) return b;
        }
        return nullptr;
    }
    Node* hand() const { return picture("Spa Scene/hand.png"); }
    ParticleSystem* starBurst() const { return dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist")); }

    // The belt put on the kid in one move; the frame it happened in.
    std::int64_t dropBelt()
    {
        // The move is what counts as the drop, since the collision is logged before any finger is
        // lifted. The lift afterwards ends the touch, so that no finger is left down for the next
        // turn.
        harness->down(0, kBeltPlace.x, kBeltPlace.y);
        harness->move(0, kOnTheKid.x, kOnTheKid.y);
        harness->up(0, kOnTheKid.x, kOnTheKid.y);
        return now();
    }
    // Runs to the wait of the turn that started at `turn`, puts the belt
    // on, and returns the frame the next turn starts in.
    std::int64_t playTurn(std::int64_t turn)
    {
        // The clock is left at the drop; the returned frame still lies ahead. For the first turn
        // that is 660 + 360 = 1020, and passing 1020 back in makes the second drop at 1680.
        runTo(turn + kWaits);
        return dropBelt() + kNextTurn;
    }

    std::size_t visibleBackViews() const
    {
        // Counts the kids still drawn in the group, and also the current one while it climbs,
        // since the climb uses the same back view sprite.
        std::size_t shown = 0;
        for (const Kid& kid : kKids) {
            shown += sheetSprite(kid.backView)->isVisible() ? 1 : 0;
        }
        return shown;
    }
};

TEST_F(ParachuteSceneTest, TheFourKidsWaitInAGroupAtTheFootOfTheLand)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(land()->getPosition(), kLandStart);
    EXPECT_EQ(picture("parachute scene/sky.png")->getPosition(), Vec2(480, 320));
    for (const Kid& kid : kKids) {
        SCOPED_TRACE(kid.parachute);
        Node* waiting = sheetSprite(kid.backView);
        EXPECT_TRUE(waiting->isVisible());
        EXPECT_EQ(waiting->getPosition(), Vec2(691.55f, 164));
        EXPECT_FLOAT_EQ(waiting->getScale(), 0.8f);
        EXPECT_FALSE(sheetSprite(kid.walking)->isVisible());
        EXPECT_EQ(sheetSprite(kid.walking)->getPosition(), Vec2(677.18f, 212));
        // The flip can be asked of a Sprite but not of a plain Node, hence the cast.
        Sprite* underParachute = dynamic_cast<Sprite*>(sheetSprite(kid.parachute));
        EXPECT_FALSE(underParachute->isVisible());
        EXPECT_TRUE(underParachute->isFlippedX());
        EXPECT_EQ(underParachute->getPosition(), Vec2(454.08f, 481));
        EXPECT_FALSE(picture(kid.landed)->isVisible());
        EXPECT_EQ(picture(kid.landed)->getParent(), land());
    }
    EXPECT_FALSE(belt()->isVisible());
    EXPECT_FALSE(beltTarget()->isVisible());
    EXPECT_FALSE(hand()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_FALSE(starBurst()->isActive());
    EXPECT_TRUE(assetProblems().empty());
}

// The walk, the climb and the wait, with the land following each stage.
TEST_F(ParachuteSceneTest, TheFirstKidWalksClimbsAndWaitsUnderTheParachute)
{
    Node* walker = sheetSprite("g");
    Node* backView = sheetSprite("gb");
    Node* jumper = sheetSprite("gp");

    // Stopping one frame early and then on the frame itself pins the change to exactly that frame;
    // a stage that began too soon would fail the first check, one that began late the second.
    runTo(kWalks - 1);
    EXPECT_FALSE(walker->isVisible());
    // The pan to the first kid moves the land from x 150 to 352.82, so on the way x is already
    // greater than at the start.
    EXPECT_GT(land()->getPositionX(), kLandStart.x);
    runTo(kWalks);
    EXPECT_EQ(land()->getPosition(), Vec2(352.82f, 467));
    EXPECT_TRUE(walker->isVisible());
    EXPECT_FALSE(backView->isVisible());
    EXPECT_EQ(visibleBackViews(), 3u) << "the others wait on";
    harness->frames(30);
    EXPECT_LT(walker->getPositionX(), 677.18f);
    EXPECT_NE(walker->imageName(), "g1.png") << "walking, not sliding";

    runTo(kClimbs);
    // The walker's last position and the swap to the back view fall on the same frame, so there is
    // no gap in which neither sprite is seen.
    EXPECT_EQ(walker->getPosition(), Vec2(387.32f, 250));
    EXPECT_EQ(land()->getPosition(), Vec2(717.89f, 450));
    EXPECT_FALSE(walker->isVisible());
    EXPECT_TRUE(backView->isVisible());
    EXPECT_EQ(backView->getPosition(), Vec2(358.59f, 256));

    runTo(kWaits - 1);
    EXPECT_FALSE(jumper->isVisible());
    EXPECT_FALSE(belt()->isVisible());
    runTo(kWaits);
    EXPECT_EQ(backView->getPosition(), Vec2(476.06f, 388));
    EXPECT_EQ(land()->getPosition(), Vec2(581.83f, -97));
    EXPECT_FALSE(backView->isVisible());
    EXPECT_TRUE(jumper->isVisible());
    EXPECT_TRUE(belt()->isVisible());
    EXPECT_EQ(belt()->getPosition(), kBeltPlace);
    EXPECT_TRUE(hand()->isVisible());

    // There is no hurry: the kid waits for the belt as long as it takes.
    harness->seconds(30);
    EXPECT_TRUE(jumper->isVisible());
    EXPECT_EQ(jumper->getPosition(), Vec2(454.08f, 481));
    EXPECT_EQ(jumper->imageName(), "gp1.png");
    // The values of frame 660 are repeated after 30 s to show that neither the kid nor the land
    // drifts while the level waits.
    EXPECT_EQ(land()->getPosition(), Vec2(581.83f, -97));
    EXPECT_TRUE(belt()->isVisible());
    EXPECT_TRUE(timedSounds().empty());
}

TEST_F(ParachuteSceneTest, TheHandShowsTheWayFromTheBeltToTheKidAndBack)
{
    // It has gone to and fro since the start, half a second each way.
    runTo(kWaits);
    // A round trip takes 60 frames and the wait begins at frame 660, after 11 whole trips, so the
    // hand is at the belt just when it is first shown.
    const Vec2 atBelt(377.18f, 322);
    const Vec2 atKid(520, 466);
    EXPECT_LT((hand()->getPosition() - atBelt).length(), 0.5f);
    // A quarter of a second is half of one way, so the hand should be at the midpoint, (448.59,
    // 394). This checks that it moves at an even speed, not just that it reaches both ends.
    harness->frames(15);
    EXPECT_LT((hand()->getPosition() - (atBelt + atKid) * 0.5f).length(), 0.5f);
    harness->frames(15);
    EXPECT_LT((hand()->getPosition() - atKid).length(), 0.5f);
    harness->frames(30);
    EXPECT_LT((hand()->getPosition() - atBelt).length(), 0.5f);
    dropBelt();
    EXPECT_FALSE(hand()->isVisible());
}

TEST_F(ParachuteSceneTest, AWholePlaythroughLandsEachKidWithItsCheerAndShowsNextAfterTheFourth)
{
    std::int64_t turn = 0;
    // Grows by one entry a turn and is compared as a whole, so a cheer that came at the wrong
    // frame, twice or out of order in an earlier turn would show up as well.
    std::vector<std::pair<std::int64_t, std::string>> cheers;
    for (std::size_t n = 0; n < kKids.size(); ++n) {
        const Kid& kid = kKids[n];
        SCOPED_TRACE(kid.parachute);
        Node* jumper = sheetSprite(kid.parachute);

        // The land is back at its start when the turn begins.
        runTo(turn);
        EXPECT_EQ(land()->getPosition(), kLandStart);
        // The kid whose turn begins is still in the group until its walk starts, so the count is 4
        // in the first turn and 1 in the last.
        EXPECT_EQ(visibleBackViews(), kKids.size() - n) << "only the kids still to jump wait";
        EXPECT_FALSE(nextButton()->isVisible());

        runTo(turn + kWaits);
        EXPECT_FALSE(wornBelt(n)->isVisible());
        const std::int64_t drop = dropBelt();
        // The log is not cleared between turns, so the count is a running total: 1 after the first
        // drop, 4 after the last.
        EXPECT_EQ(logged("colliding...."), n + 1);
        EXPECT_FALSE(belt()->isVisible());
        EXPECT_FALSE(hand()->isVisible());
        // Tag 0 means that no finger holds the belt. Left at 1, the belt would follow the next
        // finger's moves.
        EXPECT_EQ(belt()->getTag(), 0);
        EXPECT_TRUE(wornBelt(n)->isVisible());

        // A second later the kid sails off, swaying under the canopy.
        runTo(drop + kGlides);
        EXPECT_EQ(jumper->getPosition(), Vec2(454.08f, 481));
        EXPECT_EQ(land()->getPosition(), Vec2(581.83f, -97));
        // The land's wait of 0.6 s is 36 frames. Frame 30 lies inside it and frame 48 beyond it,
        // so the kid is seen moving first and the land later.
        runTo(drop + kGlides + 30);
        EXPECT_NE(jumper->getPosition(), Vec2(454.08f, 481));
        EXPECT_EQ(land()->getPosition(), Vec2(581.83f, -97)) << "the land waits 0.6 s";
        runTo(drop + kGlides + 48);
        EXPECT_NE(land()->getPosition(), Vec2(581.83f, -97));
        runTo(drop + kLands - 1);
        EXPECT_TRUE(jumper->isVisible());
        // One frame before the end the glide has not quite arrived, hence the tolerance of 3
        // points instead of an exact match.
        EXPECT_LT((jumper->getPosition() - kid.glideTarget).length(), 3);
        EXPECT_FALSE(picture(kid.landed)->isVisible());

        // Checked on the last frame of the glide, so that the same question one frame later shows
        // the pixels being released at the landing and not earlier.
        EXPECT_TRUE(static_cast<Sprite*>(jumper)->getTexture()->holdsPixels());
        runTo(drop + kLands);
        EXPECT_FALSE(jumper->isVisible());
        EXPECT_FALSE(static_cast<Sprite*>(jumper)->getTexture()->holdsPixels()) << "the parachute is folded away";
        EXPECT_EQ(jumper->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(land()->getPosition(), Vec2(210, 749));
        EXPECT_TRUE(picture(kid.landed)->isVisible());
        cheers.emplace_back(drop + kLands, kid.cheer);
        EXPECT_EQ(timedSounds(), cheers);

        turn = drop + kNextTurn;
        // The land must hold still for the whole second after the landing; its return to the start
        // belongs to the first frame of the next turn, which the top of the loop checks.
        runTo(turn - 1);
        EXPECT_EQ(land()->getPosition(), Vec2(210, 749));
    }

    runTo(turn);
    EXPECT_EQ(land()->getPosition(), kLandStart) << "and once more at the end";
    EXPECT_TRUE(nextButton()->isVisible());
    for (const Kid& kid : kKids) {
        EXPECT_TRUE(picture(kid.landed)->isVisible()) << kid.landed;
    }
    EXPECT_EQ(visibleBackViews(), 0u) << "no kid stands twice in the picture";
    EXPECT_FALSE(starBurst()->isActive()) << "the burst is never started here";

    // Nothing moves any more; the cheers were the only sounds.
    const std::string over = stateAndActionsOf(land());
    harness->seconds(20);
    EXPECT_EQ(stateAndActionsOf(land()), over);
    EXPECT_EQ(timedSounds(), cheers);
    EXPECT_EQ(logged("colliding...."), kKids.size());
    EXPECT_TRUE(assetProblems().empty());
    EXPECT_EQ(harness->eventsNamed("replace").size(), 1u) << "only the start";
}

TEST_F(ParachuteSceneTest, NextReturnsToTheTitleScreenOnce)
{
    std::int64_t turn = 0;
    for (std::size_t n = 0; n < kKids.size(); ++n) {
        turn = playTurn(turn);
    }
    // One frame before the button appears, so the tap below meets it while it is still hidden.
    runTo(turn - 1);
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_TRUE(harness->eventsNamed("replace").empty()) << "not shown yet, so a tap does nothing";
    runTo(turn);
    ASSERT_TRUE(nextButton()->isVisible());
    harness->clearEvents();
    // The box is read once before the first tap, so both taps hit the same spot. Two quick taps
    // must give one fade and one tap sound, not two.
    const Rect next = canvasBox(nextButton());
    harness->tap(next.getMidX(), next.getMidY());
    harness->tap(next.getMidX(), next.getMidY());
    expectOneFadeTo("MainScene");
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    harness->seconds(1);
    EXPECT_EQ(runningScene(), "MainScene");
}

// Each kid's sheets hold every frame its animations ask for; kid 1's glide
// runs through all twenty.
TEST_F(ParachuteSceneTest, EveryFrameTheAnimationsUseIsInTheSheets)
{
    SpriteFrameCache* cache = harness->director().getSpriteFrameCache();
    for (const Kid& kid : kKids) {
        // The counts are the lengths of the three animations: 6 + 2 + 20 = 28 names for each kid,
        // 112 for the four.
        for (auto [prefix, count] :
             {std::pair{kid.walking, 6}, std::pair{kid.backView, 2}, std::pair{kid.parachute, 20}}) {
            for (int i = 1; i <= count; ++i) {
                const std::string name = std::string(prefix) + std::to_string(i) + ".png";
                EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << name;
            }
        }
    }

    // Kid 1's glide shows "gp1.png" and the 19 after it, 0.2 s each.
    runTo(kWaits);
    Node* jumper = sheetSprite("gp");
    const std::int64_t drop = dropBelt();
    runTo(drop + kGlides);
    // The list begins with the frame already on show when the glide starts, so the loop has 19
    // changes to add. At 0.2 s, or 12 frames, for each picture, 20 of them fill the 240 frames of
    // the glide exactly.
    std::vector<std::string> shown{jumper->imageName()};
    std::vector<std::int64_t> changes{now()};
    // Stops on the last frame before the landing, when the parachute is hidden and its animation
    // ends.
    while (now() < drop + kLands - 1) {
        harness->frames(1);
        if (shown.back() != jumper->imageName()) {
            shown.push_back(jumper->imageName());
            changes.push_back(now());
        }
    }
    std::vector<std::string> expected;
    for (int i = 1; i <= 20; ++i) expected.push_back("gp" + std::to_string(i) + ".png");
    EXPECT_EQ(shown, expected);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i] - changes[i - 1], 12) << shown[i];
    }
    for (const std::string& line : harness->logLines()) {
        EXPECT_EQ(line.find("no sprite frame"), std::string::npos) << line;
    }
}

// The waiting group walks on the spot from the start, in one steady step:
// a frame change every 0.3 s, never more often.
TEST_F(ParachuteSceneTest, TheWaitingKidsWalkOnTheSpotInStepThroughEveryTurn)
{
    // After two full turns the fourth kid is still in the group. Starting in the third turn shows
    // whether the turns before have started its animation again on top of the running one, which
    // would make the changes uneven.
    std::int64_t turn = playTurn(0);
    turn = playTurn(turn);
    runTo(turn + 10);
    Node* waiting = sheetSprite("boybb");
    std::vector<std::int64_t> changes;
    std::string frame = waiting->imageName();
    // In 180 frames a change every 18 gives about ten; the check below asks for at least nine so
    // that the spacing is judged on a real series.
    for (int i = 0; i < 180; ++i) {
        harness->frames(1);
        if (waiting->imageName() != frame) {
            frame = waiting->imageName();
            changes.push_back(now());
        }
    }
    ASSERT_GE(changes.size(), 9u);
    for (std::size_t i = 1; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i] - changes[i - 1], 18) << i;
    }
}

// The parachute pictures put the worn belt on the drop zone, for each kid.
TEST_F(ParachuteSceneTest, TheBeltOnEachKidLiesOnTheDropZone)
{
    // Both belts are hidden at this point; only their boxes are compared. The worn belt sits up to
    // 12 points aside and 6 points up or down from the zone's middle, so it appears about where
    // the dragged one was let go.
    const Rect zone = canvasBox(beltTarget());
    for (std::size_t n = 0; n < kKids.size(); ++n) {
        const Rect worn = canvasBox(wornBelt(n));
        EXPECT_LT(std::abs(worn.getMidX() - zone.getMidX()), 12) << n;
        EXPECT_LT(std::abs(worn.getMidY() - zone.getMidY()), 6) << n;
    }
    EXPECT_GE(zone.size.width, 90);
}

// The land is large enough that no pan ever shows its edge.
TEST_F(ParachuteSceneTest, TheLandCoversTheScreenThroughTheWholePan)
{
    auto covered = [&] {
        // The screen is 960 by 640, so the land covers it when its box reaches past all four
        // edges.
        const Rect box = canvasBox(land());
        return box.getMinX() <= 0 && box.getMinY() <= 0 && box.getMaxX() >= 960 && box.getMaxY() >= 640;
    };
    std::int64_t turn = 0;
    for (std::size_t n = 0; n < kKids.size(); ++n) {
        while (now() < turn + kWaits) {
            // An assertion that ends the test, since one gap in a pan would otherwise be reported
            // again on each following frame.
            ASSERT_TRUE(covered()) << "turn " << n << " frame " << now();
            harness->frames(1);
        }
        const std::int64_t drop = dropBelt();
        while (now() < drop + kNextTurn) {
            ASSERT_TRUE(covered()) << "turn " << n << " frame " << now();
            harness->frames(1);
        }
        turn = drop + kNextTurn;
    }
    EXPECT_TRUE(covered());
}

// Places all over the screen but the two buttons.
std::vector<Vec2> placesAwayFromTheButtons()
{
    // The grid has 19 columns and 13 rows. The test on x and y leaves out the two upper corners
    // with the buttons, 16 points of the 247, so 231 remain.
    std::vector<Vec2> places;
    for (float x = 20; x < 960; x += 50) {
        for (float y = 20; y < 640; y += 50) {
            if (!(y > 460 && (x < 110 || x > 850))) places.emplace_back(x, y);
        }
    }
    return places;
}

// A point in the level given by the number of drops made and the frames since the last one, so it
// stays valid whatever the length of the turns before it.
struct Moment {
    const char* name;
    // How many kids have been belted first, each as soon as it waits.
    int belted;
    // Frames after the last of those drops (or after the start).
    std::int64_t frame;
};

// GoogleTest finds this by its name and argument types and prints the moment's name in failures
// instead of its raw bytes.
void PrintTo(const Moment& m, std::ostream* out) { *out << m.name; }

class AtAMoment : public ParachuteSceneTest, public ::testing::WithParamInterface<Moment> {
protected:
    // With no kid belted, drop stays 0 and the frame counts from the start of the scene. With two
    // belted the drops fall at 660 and 1680, so frame 860 means 2540; the third turn began at
    // 2040, which puts it 500 frames in, during the climb.
    void runToMoment()
    {
        std::int64_t turn = 0;
        std::int64_t drop = 0;
        for (int n = 0; n < GetParam().belted; ++n) {
            runTo(turn + kWaits);
            drop = dropBelt();
            turn = drop + kNextTurn;
        }
        runTo(drop + GetParam().frame);
    }
};

// Empty on purpose: each suite needs a type of its own so that it can be given its own list of
// moments.
class ParachuteTouchesAt : public AtAMoment {};

TEST_P(ParachuteTouchesAt, DoNothingOutsideTheWaitForTheBelt)
{
    runToMoment();
    harness->clearEvents();
    Node* level = layer<ParachuteScene>();
    // The loop below runs no frames itself, so any difference from this text comes from the
    // touches and not from animations moving on.
    const std::string before = stateAndActionsOf(level);
    const std::vector<Vec2> places = placesAwayFromTheButtons();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Vec2 p = places[i];
        harness->down(0, p.x, p.y);
        // Each touch moves on to the kid, the place where a held belt would be put on, so a belt
        // wrongly picked up would show at once.
        harness->move(0, kOnTheKid.x, kOnTheKid.y);
        // Lifts and cancels take turns, because a cancelled touch ends differently from a lifted
        // one in this level.
        if (i % 2) {
            harness->up(0, p.x, p.y);
        } else {
            harness->cancel(0);
        }
    }
    EXPECT_EQ(stateAndActionsOf(level), before);
    EXPECT_TRUE(harness->events().empty());
}

// Each stage of a turn but the wait, and the end.
const Moment kOutsideTheWait[] = {
    {"atTheStart", 0, 1},
    {"whileTheFirstKidComesIntoView", 0, 90},
    {"whileTheFirstKidWalks", 0, 300},
    {"whileTheFirstKidClimbs", 0, 500},
    {"inTheSecondBeforeTheGlide", 1, 1},
    {"whileTheFirstKidGlides", 1, 160},
    {"whenTheFirstKidHasLanded", 1, 310},
    {"whenTheSecondTurnBegins", 1, 360},
    {"whileTheSecondKidWalks", 1, 660},
    {"whileTheLastKidGlides", 4, 200},
    {"withNextShown", 4, 370},
};

INSTANTIATE_TEST_SUITE_P(ParachuteScene, ParachuteTouchesAt, ::testing::ValuesIn(kOutsideTheWait));

// Let go short of the kid, the belt stays where it was let go and can be
// taken again from there.
TEST_F(ParachuteSceneTest, ABeltDroppedShortStaysUntilItIsTakenAgain)
{
    runTo(kWaits);
    struct Short {
        Vec2 to;
        const char* where;
    };
    for (const Short& drop : {Short{{345.07f, 150}, "below"}, Short{{150, 300}, "to the left"},
                              Short{{600, 200}, "to the right, under the kid's feet"},
                              Short{{300, 330}, "just short of the zone"}}) {
        SCOPED_TRACE(drop.where);
        const Vec2 from = belt()->getPosition();
        // Each drag starts from where the belt was last left, so the list also shows that it can
        // be picked up from any of these places.
        harness->drag(from.x, from.y, drop.to.x, drop.to.y, 6);
        EXPECT_EQ(belt()->getPosition(), drop.to);
        EXPECT_EQ(belt()->getTag(), 0);
        EXPECT_TRUE(belt()->isVisible());
        harness->seconds(2);
        EXPECT_EQ(belt()->getPosition(), drop.to);
        EXPECT_FALSE(wornBelt(0)->isVisible());
        // A finger going down beside the belt does not move it.
        harness->drag(drop.to.x + 80, drop.to.y + 60, kOnTheKid.x, kOnTheKid.y, 4);
        EXPECT_EQ(belt()->getPosition(), drop.to);
    }
    EXPECT_EQ(logged("colliding...."), 0u);
    EXPECT_TRUE(timedSounds().empty());

    const Vec2 from = belt()->getPosition();
    harness->drag(from.x, from.y, kOnTheKid.x, kOnTheKid.y, 6);
    EXPECT_EQ(logged("colliding...."), 1u);
    EXPECT_TRUE(wornBelt(0)->isVisible());
}

TEST_F(ParachuteSceneTest, TheDropCountsOnceWhileTheFingerMovesOn)
{
    runTo(kWaits);
    harness->down(0, kBeltPlace.x, kBeltPlace.y);
    harness->move(0, 380, 400);
    EXPECT_EQ(logged("colliding...."), 1u) << "its box reaches the zone before its centre does";
    // The place where the belt met the zone. Later moves of the same finger must not shift it,
    // which shows that the drop has ended the hold.
    const Vec2 left = belt()->getPosition();
    harness->move(0, kOnTheKid.x, kOnTheKid.y);
    harness->move(0, 700, 300);
    harness->up(0, 700, 300);
    EXPECT_EQ(logged("colliding...."), 1u);
    EXPECT_EQ(belt()->getPosition(), left);
    harness->seconds(2);
    EXPECT_NE(sheetSprite("gp")->getPosition(), Vec2(454.08f, 481)) << "one glide";
}

// A cancelled touch is never let go of: the belt stays held, and the next
// finger's moves drag it from wherever that finger went down.
TEST_F(ParachuteSceneTest, ACancelledTouchLeavesTheBeltHeldForTheNextFinger)
{
    runTo(kWaits);
    harness->down(0, kBeltPlace.x, kBeltPlace.y);
    harness->move(0, 300, 250);
    harness->cancel(0);
    // Tag 1 marks the belt as held. The cancel does not reset it; the lift of the next finger
    // does.
    EXPECT_EQ(belt()->getTag(), 1);
    EXPECT_EQ(belt()->getPosition(), Vec2(300, 250));
    harness->seconds(1);

    harness->down(1, 800, 100);
    EXPECT_EQ(belt()->getPosition(), Vec2(300, 250)) << "going down moves nothing";
    harness->move(1, 750, 150);
    EXPECT_EQ(belt()->getPosition(), Vec2(750, 150)) << "the belt jumps to the finger";
    harness->up(1, 750, 150);
    EXPECT_EQ(belt()->getTag(), 0);
    harness->down(2, 800, 100);
    harness->move(2, kOnTheKid.x, kOnTheKid.y);
    harness->up(2, kOnTheKid.x, kOnTheKid.y);
    EXPECT_EQ(belt()->getPosition(), Vec2(750, 150)) << "let go properly, it is free again";
    EXPECT_EQ(logged("colliding...."), 0u);

    // Cancelled once more, the next finger can finish the job from anywhere.
    harness->down(0, 750, 150);
    // Cancelled without a move, so the belt is held while still in its place, and a finger far
    // away can carry it to the kid.
    harness->cancel(0);
    harness->down(1, 100, 100);
    harness->move(1, kOnTheKid.x, kOnTheKid.y);
    EXPECT_EQ(logged("colliding...."), 1u);
    EXPECT_TRUE(wornBelt(0)->isVisible());
    harness->up(1, kOnTheKid.x, kOnTheKid.y);
}

class ParachuteBackAt : public AtAMoment {};

TEST_P(ParachuteBackAt, LeavesForTheFruitPickingAndNothingOfTheLevelRunsOn)
{
    runToMoment();
    harness->clearEvents();
    // Holds a reference to the layer, so that it can still be inspected after the scene it belongs
    // to has been replaced.
    RefPtr<Node> level(layer<ParachuteScene>());
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("FruitScene");
    harness->seconds(1);
    EXPECT_NE(runningScene(), "ParachuteScene");

    // Taken after the fade is over. The 30 s that follow are longer than what is left of a turn,
    // so a step still scheduled in the old level would have time to run.
    const std::string left = stateAndActionsOf(level.get());
    harness->clearEvents();
    harness->seconds(30);
    for (const std::string& sound : harness->soundsPlayed()) {
        EXPECT_EQ(sound.find("sounds/amazing"), std::string::npos);
        EXPECT_EQ(sound.find("sounds/fabulous"), std::string::npos);
    }
    EXPECT_EQ(stateAndActionsOf(level.get()), left);
    // The drops made on the way to the moment are not counted, since the log was cleared after
    // them.
    EXPECT_EQ(logged("colliding...."), 0u);
}

INSTANTIATE_TEST_SUITE_P(ParachuteScene, ParachuteBackAt,
                         ::testing::Values(Moment{"atTheStart", 0, 1}, Moment{"whileTheFirstKidWalks", 0, 300},
                                           Moment{"whileTheFirstKidWaits", 0, kWaits + 30},
                                           Moment{"inTheSecondBeforeTheGlide", 1, 30},
                                           Moment{"whileTheFirstKidGlides", 1, 160},
                                           Moment{"whenTheFirstKidHasLanded", 1, 310},
                                           Moment{"whileTheThirdKidClimbs", 2, 360 + 500},
                                           Moment{"withNextShown", 4, 370}));

TEST_F(ParachuteSceneTest, TheMapsNumberThirteenStartsItAfresh)
{
    // One kid is belted first, so that anything kept from the earlier visit would show as a
    // missing back view or a landed kid.
    playTurn(0);
    harness->director().replaceScene(SelectionScene::createScene());
    harness->frames(1);
    harness->clearEvents();
    tapOn(picture("selection scene/level numbers/13.png"));
    const std::vector<TraceEvent> replaced = harness->eventsNamed("replace");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].text("scene"), "ParachuteScene");
    EXPECT_EQ(replaced[0].text("transition"), "none");
    harness->frames(1);
    EXPECT_EQ(runningScene(), "ParachuteScene");
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(visibleBackViews(), kKids.size());
    EXPECT_FALSE(picture(kKids[0].landed)->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
}

} // namespace
