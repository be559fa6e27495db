#include "support/GameTest.h"

#include "levels/camp/FruitScene.h"
#include "menus/LoadingScene.h"
#include "menus/SelectionScene.h"
#include "shell/SceneChain.h"

#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kCatchSound = "sounds/star02.mp3";

struct FruitRow {
    const char* name;
    Vec2 start;
    // Points the fruit drops in one frame, so 6 takes apple 1 from 700 to 694.
    float fall;
    // Not the starting height for each fruit: apple 4 starts at 2800 but comes back at 2000, so a
    // later round is shorter than the first.
    float heightAfterMiss;
    // Measured in the boy's space, because a caught fruit becomes his child. It can't be compared
    // with start, which is measured in the parent the fruit falls in.
    Vec2 inBasket;
};

// The fruits in the order the level builds and updates them.
const std::vector<FruitRow> kFruits = {
    {"apple1", {480, 700}, 6, 700, {42.25f, 296.74f}},
    {"apple2", {280, 1400}, 15, 1400, {84.51f, 288.74f}},
    {"apple3", {100, 2100}, 20, 2100, {147.04f, 302.74f}},
    {"apple4", {680, 2800}, 11, 2000, {10.76f, 306.74f}},
    {"apple5", {800, 1000}, 8, 1000, {125.63f, 292.74f}},
    {"banana1", {700, 1000}, 10, 1000, {132.15f, 328.74f}},
    {"banana2", {580, 2000}, 13, 2000, {104.79f, 312.74f}},
    {"banana3", {400, 1500}, 19, 1100, {30.42f, 314.74f}},
    {"banana4", {400, 2500}, 11, 1500, {76.06f, 334.74f}},
    {"banana5", {300, 3000}, 15, 1500, {84.51f, 298.74f}},
};

// The fruit-picking level on its real pictures. The fruits are found once,
// in the order they were added, before any of them moves into the basket.
class FruitSceneTest : public testing_support::GameTest {
public:
    FruitSceneTest()
    {
        start(&FruitScene::createScene);
        // The callback returns false for each node, so the search never stops early and serves as
        // a walk over the whole tree.
        harness->find([&](Node* n) {
            if (n->imageName().rfind("fruits/fruits/", 0) == 0) {
                fruits.push_back(n);
            }
            return false;
        });
    }

    Node* character() const { return picture("fruits/character/character.png"); }
    Node* basketBack() const { return picture("fruits/baskit/baskit-1.png"); }
    ParticleSystem* firework() const { return dynamic_cast<ParticleSystem*>(picture("camp/fW_Red.plist")); }

    bool isCaught(std::size_t fruit) const { return fruits[fruit]->getParent() == character(); }
    std::size_t caughtCount() const
    {
        std::size_t count = 0;
        for (std::size_t i = 0; i < fruits.size(); ++i) {
            count += isCaught(i);
        }
        return count;
    }

    // A finger on the boy's shirt, in the middle of his own picture.
    Vec2 onTheBoy() const { return {character()->getPositionX(), 200}; }
    // The boy taken by his shirt to x, in a few moves, and let go.
    void walkTo(float x)
    {
        const Vec2 from = onTheBoy();
        // The finger starts at the boy's own x and keeps its height, so the x where it ends is
        // also the x where he is expected to stand.
        harness->drag(from.x, from.y, x, from.y, 4);
    }
    // The basket's box, in canvas points.
    Rect basketBox() const { return canvasBox(basketBack()); }

    std::vector<Node*> fruits;
};

TEST_F(FruitSceneTest, TheOrchardWaitsWithTheFruitsAboveAndTheFireworkUnseen)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    ASSERT_EQ(fruits.size(), kFruits.size());
    for (std::size_t i = 0; i < kFruits.size(); ++i) {
        EXPECT_EQ(fruits[i]->getPosition(), kFruits[i].start) << kFruits[i].name;
        EXPECT_EQ(fruits[i]->getLocalZOrder(), 9) << kFruits[i].name;
    }
    EXPECT_EQ(character()->getPosition(), Vec2(496.9f, 74));
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(backButton()->isVisible());
    ASSERT_NE(firework(), nullptr);
    EXPECT_FALSE(firework()->isVisible());
    EXPECT_EQ(firework()->getPosition(), Vec2(480, 320));
    EXPECT_EQ(firework()->getLocalZOrder(), 20);
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(FruitSceneTest, EachFruitFallsByItsOwnStepEveryFrame)
{
    // The heights are read after one frame has run, so the comparison covers three steps in full
    // and does not depend on what the start of the scene does.
    harness->frames(1);
    std::vector<float> before;
    for (Node* fruit : fruits) {
        before.push_back(fruit->getPositionY());
    }
    harness->frames(3);
    for (std::size_t i = 0; i < kFruits.size(); ++i) {
        // The steps are whole numbers, so exact equality holds. Apple 2 drops 3 * 15 = 45 points,
        // and in so few frames no fruit gets low enough to go back up.
        EXPECT_EQ(fruits[i]->getPositionY(), before[i] - 3 * kFruits[i].fall) << kFruits[i].name;
        EXPECT_EQ(fruits[i]->getPositionX(), kFruits[i].start.x) << kFruits[i].name;
    }
}

class Missed : public FruitSceneTest, public ::testing::WithParamInterface<FruitRow> {};

// GoogleTest finds this overload by the type's namespace and prints the row's name in a failure
// instead of its raw bytes.
void PrintTo(const FruitRow& c, std::ostream* out) { *out << c.name; }

TEST_P(Missed, AMissedFruitFallsAgainFromItsOwnHeight)
{
    const FruitRow& c = GetParam();
    // Names are compared as pointers, not as text. This works because the parameter is a copy of a
    // kFruits row and carries the same pointer.
    const std::size_t index = static_cast<std::size_t>(
        std::find_if(kFruits.begin(), kFruits.end(), [&](const FruitRow& row) { return row.name == c.name; }) -
        kFruits.begin());
    // The basket waits at the other end of the orchard.
    walkTo(c.start.x < 480 ? 800 : 200);
    Node* fruit = fruits[index];
    // Only x matters here, as the point is taken at the basket's middle height. If the fruit's
    // column crossed the basket, it would be caught and never come back.
    ASSERT_FALSE(basketBox().containsPoint({c.start.x, basketBox().getMidY()}));

    float last = fruit->getPositionY();
    int frames = 0;
    // The loop ends when the fruit is higher than a frame before, which happens only on its
    // return. The longest first fall is apple 4's, 2800 / 11 or about 255 frames, so 400 is ample;
    // running out leaves frames at 401 and the assertion below fails.
    while (fruit->getPositionY() <= last && frames++ < 400) {
        last = fruit->getPositionY();
        harness->frames(1);
    }
    ASSERT_LT(frames, 400) << "the fruit never came back";
    // last is the height before the jump, so last - fall is where one more step would have led.
    // Apple 1 passes 16 and then 10: from 10 the step leads to 4, which is low enough, while from
    // 16 it leads to 10, which is not.
    EXPECT_LT(last - c.fall, 10);
    EXPECT_EQ(fruit->getPosition(), Vec2(c.start.x, c.heightAfterMiss));
    EXPECT_FALSE(isCaught(index));

    // It comes into sight only after as many frames as its height above the top takes.
    const int toTheTop = static_cast<int>(std::ceil((c.heightAfterMiss - 640) / c.fall));
    // For apple 1 the count is (700 - 640) / 6 = 10: after 9 frames it is at 646, after 10 at 640.
    // For apple 2 it is 760 / 15, rounded up to 51: 650 after 50 frames, then 635.
    harness->frames(toTheTop - 1);
    EXPECT_GT(fruit->getPositionY(), 640);
    harness->frames(1);
    EXPECT_LE(fruit->getPositionY(), 640);
}

INSTANTIATE_TEST_SUITE_P(FruitScene, Missed, ::testing::ValuesIn(kFruits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FruitSceneTest, AFruitIsCaughtByItsMiddleOnlyAndThenMovesWithTheBoy)
{
    // Apple 1 falls at x 480, which the basket at first lies under. The
    // boy steps aside until its left edge is 10 points right of the apple:
    // the apple's picture passes over the basket, its middle does not.
    const float leftEdgeFromBoy = character()->getPositionX() - basketBox().getMinX();
    // The basket moves with the boy, so the distance from its left edge to him stays the same
    // wherever he stands. Adding it to 490 puts that edge at 490.
    walkTo(490 + leftEdgeFromBoy);
    ASSERT_FLOAT_EQ(basketBox().getMinX(), 490);
    // Without this overlap the miss below would prove nothing about the middle, because the
    // pictures would not meet at all.
    ASSERT_GT(canvasBox(fruits[0]).getMaxX(), 490);
    // At 6 points a frame this is 720 points, more than the whole fall from 700, so the apple has
    // passed the basket's height at least once.
    harness->frames(120);
    EXPECT_FALSE(isCaught(0));
    EXPECT_EQ(fruits[0]->getParent(), character()->getParent());

    // Back 20 points: its middle now falls into the basket.
    walkTo(470 + leftEdgeFromBoy);
    int frames = 0;
    while (!isCaught(0) && frames++ < 200) {
        harness->frames(1);
    }
    ASSERT_TRUE(isCaught(0));
    EXPECT_EQ(fruits[0]->getPosition(), kFruits[0].inBasket);
    EXPECT_EQ(fruits[0]->getLocalZOrder(), 9);
    // One star for each fruit in the basket, this one's included.
    EXPECT_EQ(played(kCatchSound), caughtCount());
    EXPECT_TRUE(firework()->isVisible());
    EXPECT_TRUE(firework()->isActive());

    // It lies between the basket's back and its front, and goes where he goes.
    EXPECT_GT(9, basketBack()->getLocalZOrder());
    EXPECT_LT(9, picture("fruits/baskit/2.png")->getLocalZOrder());
    const Vec2 lying = at(fruits[0]);
    walkTo(300);
    // The boy went from 470 + leftEdgeFromBoy to 300, and the apple has to shift by the same
    // difference on the canvas.
    EXPECT_NEAR(at(fruits[0]).x, lying.x + 300 - (470 + leftEdgeFromBoy), 0.01);
    EXPECT_NEAR(at(fruits[0]).y, lying.y, 0.01);
    harness->frames(60);
    // A second later it still lies in the same spot, so the falling step no longer touches a
    // caught fruit and the star isn't played again.
    EXPECT_EQ(fruits[0]->getPosition(), kFruits[0].inBasket);
    EXPECT_EQ(played(kCatchSound), caughtCount());
}

TEST_F(FruitSceneTest, TwoFruitsCaughtInOneFrameEachHaveTheirStar)
{
    // Apple 1 and banana 1 put just above the basket's floor, side by side.
    const Rect basket = basketBox();
    // The next step is 6 points for apple 1 and 10 for banana 1. From 20 above the basket's middle
    // neither can pass it in one frame, and the other fruits are still far overhead.
    fruits[0]->setPosition(basket.getMidX() - 20, basket.getMidY() + 20);
    fruits[5]->setPosition(basket.getMidX() + 20, basket.getMidY() + 20);
    harness->clearEvents();
    harness->frames(1);
    EXPECT_TRUE(isCaught(0));
    EXPECT_TRUE(isCaught(5));
    std::vector<std::int64_t> frames;
    for (const TraceEvent& e : harness->eventsNamed("sound")) {
        if (e.text("path") == kCatchSound) {
            frames.push_back(e.frame);
        }
    }
    ASSERT_EQ(frames.size(), 2u);
    // Equal frame numbers show that the second star neither waits for the first nor is dropped
    // because of it.
    EXPECT_EQ(frames[0], frames[1]);
    EXPECT_EQ(fruits[5]->getPosition(), kFruits[5].inBasket);
}

struct Drag {
    const char* name;
    // Where the finger takes him, and where he is then.
    float to;
    float heldAt;
};

void PrintTo(const Drag& c, std::ostream* out) { *out << c.name; }

class PushedTo : public FruitSceneTest, public ::testing::WithParamInterface<Drag> {};

// Past either edge he stops where all of him still shows, and goes on
// following the finger; let go there, he stays.
TEST_P(PushedTo, TheBoyStopsAtEachEdgeAndKeepsFollowing)
{
    const Drag& c = GetParam();
    const Vec2 finger = onTheBoy();
    down(finger);
    move({c.to, finger.y});
    EXPECT_EQ(character()->getPosition(), Vec2(c.heldAt, 74));
    const Rect boy = canvasBox(character());
    EXPECT_GE(boy.getMinX(), 0);
    EXPECT_LE(boy.getMaxX(), 960);
    move({480, finger.y});
    EXPECT_EQ(character()->getPositionX(), 480);
    move({c.to, finger.y});
    up({c.to, finger.y});
    EXPECT_EQ(character()->getPosition(), Vec2(c.heldAt, 74));

    // The next touch on him takes him again.
    walkTo(600);
    EXPECT_EQ(character()->getPositionX(), 600);
}

INSTANTIATE_TEST_SUITE_P(FruitScene, PushedTo,
                         ::testing::Values(Drag{"offTheCanvasOnTheLeft", -300, 119.31f}, Drag{"farLeft", 40, 119.31f},
                                           Drag{"ontoTheOldLeftBound", 118, 119.31f},
                                           Drag{"justInsideOnTheLeft", 119.5f, 119.5f},
                                           Drag{"theMiddle", 700, 700},
                                           Drag{"justInsideOnTheRight", 862.5f, 862.5f},
                                           Drag{"ontoTheOldRightBound", 863.66f, 862.66f},
                                           Drag{"farRight", 930, 862.66f},
                                           Drag{"offTheCanvasOnTheRight", 1500, 862.66f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FruitSceneTest, ADragThatStartsOnTheBasketOrTheHandsMovesNothing)
{
    const Rect boy = canvasBox(character());
    const Rect basket = basketBox();
    const Rect hands = canvasBox(picture("fruits/character/hands.png"));
    const std::vector<Vec2> starts = {{basket.getMinX() + 5, basket.getMidY()},
                                      {basket.getMaxX() - 5, basket.getMidY()},
                                      {hands.getMinX() + 8, hands.getMidY()},
                                      {hands.getMaxX() - 8, hands.getMidY()}};
    for (const Vec2 start : starts) {
        // Each start must lie outside the boy's own box. The basket and the hands reach past it,
        // and this is the part that must not take him.
        ASSERT_FALSE(boy.containsPoint(start)) << start.x << "," << start.y;
        harness->drag(start.x, start.y, 250, start.y, 5);
        EXPECT_EQ(character()->getPosition(), Vec2(496.9f, 74)) << start.x << "," << start.y;
    }
    // Inside his own picture, the basket's middle takes him.
    harness->drag(basket.getMidX(), basket.getMidY(), 250, basket.getMidY(), 5);
    EXPECT_EQ(character()->getPositionX(), 250);
}

// Each frame the boy is put under the fruit that will reach the basket first.
TEST_F(FruitSceneTest, NextShowsInTheFrameTheTenthFruitLandsAndLeadsToTheParachutes)
{
    down(onTheBoy());
    int frames = 0;
    while (caughtCount() < fruits.size() && frames++ < 6000) {
        Node* next = nullptr;
        float soonest = 1e9f;
        for (std::size_t i = 0; i < fruits.size(); ++i) {
            const float height = fruits[i]->getPositionY() - basketBox().getMidY();
            const float framesAway = height / kFruits[i].fall;
            if (!isCaught(i) && height > 0 && framesAway < soonest) {
                soonest = framesAway;
                next = fruits[i];
            }
        }
        EXPECT_FALSE(nextButton()->isVisible());
        const float x = next ? std::clamp(next->getPositionX() + 10, 130.0f, 850.0f) : 480;
        move({x, 200});
    }
    up({480, 200});
    ASSERT_EQ(caughtCount(), fruits.size());
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(played(kCatchSound), 10u);
    // Each in a place of its own, and none of it sticking out past the rim.
    for (std::size_t i = 0; i < fruits.size(); ++i) {
        EXPECT_EQ(fruits[i]->getPosition(), kFruits[i].inBasket) << kFruits[i].name;
        EXPECT_GE(canvasBox(fruits[i]).getMinX(), basketBox().getMinX()) << kFruits[i].name;
        EXPECT_LE(canvasBox(fruits[i]).getMaxX(), basketBox().getMaxX()) << kFruits[i].name;
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(fruits[i]->getPosition(), fruits[j]->getPosition()) << kFruits[i].name << kFruits[j].name;
        }
    }
    EXPECT_TRUE(assetProblems().empty());

    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("ParachuteScene");
}

// The system takes the touch away while he is pushed against the edge: he
// stays there, and a later touch that moves before it lifts takes him on.
TEST_F(FruitSceneTest, ACancelledTouchLeavesTheBoyWhereItTookHim)
{
    down(onTheBoy());
    move({60, 200});
    harness->cancel(0);
    harness->frames(30);
    EXPECT_EQ(character()->getPosition(), Vec2(119.31f, 74));
    harness->drag(480, 500, 300, 500, 2);
    EXPECT_EQ(character()->getPosition(), Vec2(300, 74));
    harness->drag(480, 500, 700, 500, 2);
    EXPECT_EQ(character()->getPosition(), Vec2(300, 74)) << "that lift let him go";
}

TEST_F(FruitSceneTest, NumberTwelveOnTheMapStartsTheOrchard)
{
    harness->director().replaceScene(SelectionScene::createScene());
    harness->frames(1);
    // The orchard was already started by the fixture. Clearing its events leaves only the
    // replacement and the host call that the tap causes.
    harness->clearEvents();
    tapOn(harness->findByImage("selection scene/level numbers/12.png"));
    harness->frames(1);
    EXPECT_EQ(runningScene(), "FruitScene");
    const std::vector<TraceEvent> replaced = harness->eventsNamed("replace");
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(replaced[0].text("transition"), "none");
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
}

TEST_F(FruitSceneTest, TheBoySmilesBlinksAndLooksAround)
{
    Node* smile = picture("fruits/character/smile.png");
    Node* closedEyes = picture("fruits/character/close-eyes.png");
    Node* lens = picture("fruits/character/eye lens.png");
    // Moments after the start: the smile, the closed eyes, the lens's x.
    struct Moment {
        double at;
        int smile;
        int closedEyes;
        // Zero means the lens isn't checked at that moment.
        float lensX;
    };
    const std::vector<Moment> moments = {
        {0.5, 0, 0, 0},         {1.1, 0, 0, 91.2f},   {2.1, 0, 255, 91.2f}, {2.3, 0, 0, 91.2f},
        {4.1, 255, 0, 86.2f},   {4.3, 255, 255, 86.2f}, {7.1, 0, 0, 81.2f},  {10.1, 255, 0, 86.2f},
        {22.9, 255, 0, 86.2f},  {25.1, 0, 0, 91.2f},
    };
    double now = 0;
    for (const Moment& m : moments) {
        // Moments count from the start of the level, so only the difference is waited: 0.5 s, then
        // 0.6 s to reach 1.1.
        wait(m.at - now);
        now = m.at;
        EXPECT_EQ(smile->getOpacity(), m.smile) << m.at;
        EXPECT_EQ(closedEyes->getOpacity(), m.closedEyes) << m.at;
        if (m.lensX != 0) {
            EXPECT_NEAR(lens->getPositionX(), m.lensX, 0.01) << m.at;
        }
    }
}

// Brings a fresh level to the state in which back is tapped. The Moment inside the test above is a
// separate type, local to that test.
struct Moment {
    const char* name;
    std::function<void(FruitSceneTest&)> reach;
};

void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class BackAt : public FruitSceneTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(BackAt, BackGoesThroughTheLoadingScreenToTheFishing)
{
    // The value is static and outlives a scene, so it is first set to something other than the 2
    // expected later.
    LoadingScene::sceneNum = 1;
    GetParam().reach(*this);
    // A star played while reaching the moment is dropped here, so the count of zero at the end
    // covers only what follows the tap.
    harness->clearEvents();
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    expectOneFadeTo("LoadingScene");
    EXPECT_STREQ(routeAfterLoading(LoadingScene::sceneNum).scene, "FishScene");

    // Nothing of the orchard is heard once it has gone.
    wait(3);
    EXPECT_EQ(runningScene(), "LoadingScene");
    EXPECT_EQ(played(kCatchSound), 0u);
}

INSTANTIATE_TEST_SUITE_P(FruitScene, BackAt,
                         ::testing::Values(Moment{"atTheStart", [](FruitSceneTest&) {}},
                                           Moment{"withTheBoyHeld",
                                                  [](FruitSceneTest& t) {
                                                      // Finger 1 is used in place of the default one and
                                                      // isn't lifted, so back is tapped while the boy is
                                                      // still held.
                                                      t.down(t.onTheBoy(), 1);
                                                      t.move({300, 200}, 1);
                                                  }},
                                           Moment{"asTheFirstFruitIsCaught",
                                                  [](FruitSceneTest& t) {
                                                      // The boy stays where he starts, with the basket
                                                      // under apple 1's column, so the catch comes by
                                                      // waiting a frame at a time.
                                                      while (!t.isCaught(0)) {
                                                          t.wait(1.0 / 60);
                                                      }
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
