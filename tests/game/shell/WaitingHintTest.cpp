#include "support/GameTest.h"

#include "levels/bus/CarWashScene.h"
#include "levels/bus/GoingForTrip.h"
#include "levels/bus/RoadScene.h"
#include "levels/camp/CampScene.h"
#include "levels/camp/FireScene.h"
#include "levels/camp/FishScene.h"
#include "levels/camp/FruitScene.h"
#include "levels/morning/BreakFastScene.h"
#include "levels/morning/DressupScene.h"
#include "levels/morning/IroningScene.h"
#include "shell/WaitingHint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// The ironing level waits for the iron from its first frame.
class WaitingHintTest : public testing_support::GameTest {
protected:
    WaitingHintTest() { WaitingHint::switchOn(true); }
    ~WaitingHintTest() override { WaitingHint::switchOn(false); }

    Node* hand() const
    {
        return harness->find([](Node* n) {
            return n->imageName() == WaitingHint::kHandPicture && n->getLocalZOrder() == WaitingHint::kZ;
        });
    }
    bool handShows() const { return hand() && hand()->isVisible(); }
    // Where the fingertip is, in canvas points.
    Vec2 fingertip() const { return hand()->getParent()->convertToWorldSpace(hand()->getPosition()); }
    static Vec2 middleOf(const Node* node)
    {
        const Rect box = canvasBox(node);
        return {box.getMidX(), box.getMidY()};
    }
    // The middle of what shows of it on the canvas.
    static Vec2 middleInSight(const Node* node)
    {
        const Rect box = canvasBox(node);
        return {(std::max(box.getMinX(), 0.0f) + std::min(box.getMaxX(), 960.0f)) / 2,
                (std::max(box.getMinY(), 0.0f) + std::min(box.getMaxY(), 640.0f)) / 2};
    }
    Node* iron() const { return picture("ironing scene/iron.png"); }
};

TEST_F(WaitingHintTest, SixIdleSecondsShowTheHandOnWhatToTouchAndItFollowsIt)
{
    start(&IroningScene::createScene);
    harness->frames(359);
    EXPECT_EQ(hand(), nullptr) << "not made before it is needed";
    harness->frames(1);
    ASSERT_TRUE(handShows());
    EXPECT_EQ(fingertip(), middleOf(iron()));
    // Over everything the level draws, the buttons and the burst included.
    Node* last = nullptr;
    hand()->getParent()->walkInDrawingOrder([&](Node* n) { last = n; });
    EXPECT_EQ(last, hand());

    iron()->setPosition(300, 200);
    harness->frames(1);
    EXPECT_EQ(fingertip(), middleOf(iron()));

    // Reaching below the edge, it is pointed at where it shows.
    iron()->setPosition(300, 20);
    harness->frames(1);
    const Rect box = canvasBox(iron());
    ASSERT_LT(box.getMinY(), 0);
    EXPECT_EQ(fingertip(), Vec2(box.getMidX(), box.getMaxY() / 2));
}

TEST_F(WaitingHintTest, TheNextTouchAnywhereHidesItAndSixMoreIdleSecondsBringItBack)
{
    start(&IroningScene::createScene);
    harness->seconds(7);
    ASSERT_TRUE(handShows());

    // A finger held down, even one that takes nothing, keeps it away.
    harness->down(0, 700, 600);
    harness->frames(1);
    EXPECT_FALSE(handShows());
    harness->seconds(10);
    EXPECT_FALSE(handShows());
    harness->up(0, 700, 600);
    harness->frames(359);
    EXPECT_FALSE(handShows());
    harness->frames(1);
    EXPECT_TRUE(handShows());

    // Switched off, it goes at once and stays away.
    WaitingHint::switchOn(false);
    harness->frames(1);
    EXPECT_FALSE(handShows());
    harness->seconds(10);
    EXPECT_FALSE(handShows());
}

// While the cloth is pressed and goes, nothing waits for the child; the six
// seconds start again once the next cloth comes in.
TEST_F(WaitingHintTest, AScriptedStretchShowsNothingAndStartsTheWaitAgain)
{
    start(&IroningScene::createScene);
    harness->seconds(1.1);
    harness->drag(60, 250, 480, 320, 10);
    Node* nextCloth = picture("ironing scene/cloth 1/2.png");
    for (int frames = 0; nextCloth->getPositionX() == -200 && frames < 600; ++frames) {
        harness->frames(1);
        ASSERT_FALSE(handShows());
    }
    harness->frames(358);
    EXPECT_FALSE(handShows());
    harness->frames(2);
    ASSERT_TRUE(handShows());
    EXPECT_EQ(fingertip(), middleOf(iron()));
}

// The boarding plays by itself: the hand shows first once next is there.
TEST_F(WaitingHintTest, AWatchedLevelPointsAtNextOnceItShows)
{
    start(&GoingForTrip::createScene);
    int frames = 0;
    while (!nextButton()->isVisible() && frames++ < 90 * 60) {
        harness->frames(1);
        ASSERT_FALSE(handShows());
    }
    ASSERT_TRUE(nextButton()->isVisible());
    harness->seconds(6.1);
    ASSERT_TRUE(handShows());
    EXPECT_EQ(fingertip(), middleOf(nextButton()));
}

TEST_F(WaitingHintTest, SwitchedOffNoHandIsEverMade)
{
    WaitingHint::switchOn(false);
    start(&IroningScene::createScene);
    harness->seconds(30);
    EXPECT_EQ(hand(), nullptr);
}

struct FirstStep {
    const char* level;
    engine::Scene* (*createScene)();
    // The picture of what the level waits for first.
    const char* target;
};

void PrintTo(const FirstStep& c, std::ostream* out) { *out << c.level; }

class WaitingAtTheFirstStep : public WaitingHintTest, public ::testing::WithParamInterface<FirstStep> {};

TEST_P(WaitingAtTheFirstStep, PointsAtWhatTheLevelWaitsFor)
{
    const FirstStep& c = GetParam();
    start(c.createScene);
    harness->seconds(6.1);
    ASSERT_TRUE(handShows());
    const Node* target =
        harness->find([&](Node* n) { return n->imageName() == c.target && n->isVisible(); });
    ASSERT_NE(target, nullptr);
    // A pulsing button's middle stays put but for the rounding of its scale.
    EXPECT_NEAR(fingertip().x, middleInSight(target).x, 0.01);
    EXPECT_NEAR(fingertip().y, middleInSight(target).y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WaitingAtTheFirstStep,
    ::testing::Values(FirstStep{"ironing", &IroningScene::createScene, "ironing scene/iron.png"},
                      FirstStep{"dressup", &DressupScene::createScene, "dressup scene/buttons/shirts.png"},
                      FirstStep{"breakfast", &BreakFastScene::createScene, "burger1.png"},
                      FirstStep{"carwash", &CarWashScene::createScene, "wash/button/button for air.png"},
                      FirstStep{"road", &RoadScene::createScene, "road scene/joystick/2.png"},
                      FirstStep{"tent", &CampScene::createScene, "camp/camp/1.png"},
                      FirstStep{"campfire", &FireScene::createScene, "fire/stone/big/1.png"},
                      FirstStep{"fishing", &FishScene::createScene, "fishing/bg/down.png"},
                      FirstStep{"orchard", &FruitScene::createScene, "fruits/character/character.png"}),
    [](const auto& info) { return std::string(info.param.level); });

} // namespace
