#include "support/GameTest.h"

#include "desktop/DesktopHost.h"
#include "desktop/TouchRouting.h"

#include "levels/morning/SpaScene.h"

#include "engine/Random.h"

#include <algorithm>
#include <deque>

using namespace engine;
using testing_support::GameTest;

namespace {

// The gate's answer buttons, left to right.
constexpr std::array<Vec2, 4> kAnswers{{{420, 245}, {520, 245}, {620, 245}, {720, 245}}};

class DesktopHostTest : public GameTest {
protected:
    DesktopHostTest()
        : desktop(
              true, [this] { ++quits; }, [this](const std::string& a) { opened.push_back(a); },
              [this](int low, int high) { return nextPick(low, high); })
    {
    }

    // The gate's choices, as the test lays them down; the engine's random
    // numbers once they run out.
    int nextPick(int low, int high)
    {
        if (picks.empty()) {
            return engine::random(low, high);
        }
        const int pick = picks.front();
        picks.pop_front();
        EXPECT_GE(pick, low);
        EXPECT_LE(pick, high);
        return pick;
    }
    // 7 + 8: the answers 15, 11, 12 and 13, left to right.
    void askSevenPlusEight() { picks = {7, 8, 11, 15, 12, 13, 3, 2, 1}; }

    // Advances the host's own clock, as the desktop loop does every frame.
    void wait(double seconds, DesktopHost& host)
    {
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            host.update(1.0 / 60);
        }
    }
    void tap(Vec2 point)
    {
        desktop.touchBegan(0, point);
        desktop.touchEnded(0, point);
    }

    std::deque<int> picks;
    DesktopHost desktop;
    int quits = 0;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, TheInterstitialAppearsAfterASecondAndIsClosedOnlyWithItsButton)
{
    desktop.requestNewInterstitial();
    for (int tick = 0; tick < 59; ++tick) {
        desktop.update(1.0 / 60);
        desktop.showAdmobInterstitial();
    }
    EXPECT_FALSE(desktop.touchBegan(0, {480, 320})) << "nothing shows yet";
    desktop.touchEnded(0, {480, 320});
    desktop.update(1.0 / 60);
    desktop.showAdmobInterstitial();
    EXPECT_EQ(desktop.isInterstialClosed(), false);
    // Stray touches anywhere else, the label included, neither close it nor open anything.
    for (Vec2 stray : {Vec2(480, 320), Vec2(172, 608), Vec2(830, 570), Vec2(890, 500), Vec2(10, 10)}) {
        EXPECT_TRUE(desktop.touchBegan(1, stray)) << "the advertisement covers the game";
        desktop.touchEnded(1, stray);
    }
    EXPECT_EQ(desktop.isInterstialClosed(), false);
    EXPECT_TRUE(opened.empty());
    tap({890, 570});
    EXPECT_EQ(desktop.isInterstialClosed(), true);
    // Asked again on every tick, it is not shown a second time.
    desktop.showAdmobInterstitial();
    EXPECT_FALSE(desktop.touchBegan(2, {480, 320}));
}

TEST_F(DesktopHostTest, WithoutAdsTheAdvertisingMethodsAreMissing)
{
    DesktopHost plain(false, [] {}, [](const std::string&) {});
    plain.showAddBanner();
    plain.requestNewInterstitial();
    wait(2, plain);
    plain.showAdmobInterstitial();
    EXPECT_EQ(plain.isInterstialClosed(), std::nullopt);
    EXPECT_FALSE(plain.touchBegan(0, {480, 620}));
    EXPECT_FALSE(plain.touchBegan(1, {480, 320}));
}

TEST_F(DesktopHostTest, TheBannerTakesOnlyTouchesOnItself)
{
    desktop.showAddBanner();
    EXPECT_TRUE(desktop.touchBegan(0, {480, 620}));
    EXPECT_FALSE(desktop.touchBegan(1, {480, 560}));
    // The strip is the top 50 points, from edge to edge.
    EXPECT_TRUE(desktop.touchBegan(3, {0.5f, 590.5f}));
    EXPECT_TRUE(desktop.touchBegan(4, {959.5f, 639.5f}));
    EXPECT_FALSE(desktop.touchBegan(5, {480, 589.5f}));
    desktop.hideAddBanner();
    EXPECT_FALSE(desktop.touchBegan(2, {480, 620}));
}

TEST_F(DesktopHostTest, TheExitDialogueLeavesOrStays)
{
    desktop.showExitDialogue();
    EXPECT_TRUE(desktop.touchBegan(0, {100, 100})) << "the game below hears nothing";
    desktop.touchEnded(0, {100, 100});
    tap({590, 300});
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(desktop.touchBegan(1, {100, 100}));
    desktop.showExitDialogue();
    tap({370, 300});
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopHostTest, StoreLinksOpenOnlyForTheRightSum)
{
    askSevenPlusEight();
    desktop.openURL("https://store.example/game");
    EXPECT_TRUE(desktop.coversTheGame());
    // A child's taps and a long press anywhere but on an answer open nothing.
    for (Vec2 point : {Vec2(480, 320), Vec2(250, 300), Vec2(575, 398), Vec2(470, 245), Vec2(100, 600)}) {
        tap(point);
    }
    desktop.touchBegan(0, {610, 320});
    wait(5, desktop);
    desktop.touchEnded(0, {610, 320});
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(desktop.coversTheGame());

    tap(kAnswers[0]);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game"}));
    EXPECT_FALSE(desktop.coversTheGame()) << "the gate has gone";
}

TEST_F(DesktopHostTest, AWrongAnswerClosesTheGateAndOpensNothing)
{
    for (Vec2 wrong : {kAnswers[1], kAnswers[2], kAnswers[3]}) {
        askSevenPlusEight();
        desktop.openURL("https://store.example/maker");
        tap(wrong);
        EXPECT_FALSE(desktop.coversTheGame());
    }
    // Closed with its button, it opens nothing either.
    desktop.openURL("https://store.example/maker");
    tap({790, 480});
    EXPECT_FALSE(desktop.coversTheGame());
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostTest, EverySumIsOfTwoNumbersFromFiveToNineAndItsAnswerIsAmongFourDifferentOnes)
{
    std::vector<int> asked;
    DesktopHost recording(
        true, [] {}, [](const std::string&) {},
        [&](int low, int high) {
            const int pick = engine::random(low, high);
            asked.push_back(pick);
            return pick;
        });
    for (int gate = 0; gate < 200; ++gate) {
        asked.clear();
        recording.openURL("https://store.example/game");
        ASSERT_GE(asked.size(), 2u);
        EXPECT_GE(std::min(asked[0], asked[1]), 5);
        EXPECT_LE(std::max(asked[0], asked[1]), 9);
        recording.closeTopOverlay();
    }
    // Whichever button holds it, only the sum opens the link.
    int opens = 0;
    for (int gate = 0; gate < 40; ++gate) {
        for (Vec2 answer : kAnswers) {
            DesktopHost guessed(
                true, [] {}, [&](const std::string&) { ++opens; }, [&](int low, int high) {
                    return nextPick(low, high);
                });
            engine::setRandomSeed(static_cast<std::uint32_t>(gate));
            guessed.openURL("https://store.example/game");
            guessed.touchBegan(0, answer);
            guessed.touchEnded(0, answer);
        }
        EXPECT_EQ(opens, gate + 1) << "one of the four buttons is right";
    }
}

TEST_F(DesktopHostTest, TheBackKeyClosesTheTopOverlayFirst)
{
    desktop.requestNewInterstitial();
    wait(1, desktop);
    desktop.showAdmobInterstitial();
    desktop.openURL("https://store.example/maker");
    EXPECT_TRUE(desktop.closeTopOverlay());
    EXPECT_EQ(desktop.isInterstialClosed(), false);
    EXPECT_TRUE(desktop.closeTopOverlay());
    EXPECT_EQ(desktop.isInterstialClosed(), true);
    EXPECT_FALSE(desktop.closeTopOverlay());
    EXPECT_TRUE(opened.empty());
}

// A finger dragging a tool when the exit dialogue opens: the game lets go
// of it, and nothing under the dialogue hears that finger or any other.
TEST_F(DesktopHostTest, NoTouchReachesTheGameBeneathAnOverlay)
{
    start(&SpaScene::createScene);
    harness->frames(1);
    TouchRouting touches(desktop);
    Node* brush = harness->findByImage("Spa Scene/tooth paste/brush.png");
    const Vec2 home = brush->getParent()->convertToWorldSpace(brush->getPosition());
    auto view = [](Vec2 canvas) { return Vec2(canvas.x, 640 - canvas.y); };

    touches.began(0, view(home));
    touches.moved(0, view({300, 420}));
    harness->frames(1);
    const Vec2 held = brush->getPosition();
    EXPECT_NE(held, brush->getParent()->convertToNodeSpace(home)) << "the game has the brush";

    desktop.showExitDialogue();
    harness->clearEvents();
    touches.moved(0, view({500, 300}));
    touches.ended(0, view({500, 300}));
    touches.began(1, view({300, 420}));
    touches.moved(1, view({600, 300}));
    touches.ended(1, view({600, 300}));
    harness->frames(2);
    EXPECT_EQ(brush->getPosition(), held);
    EXPECT_TRUE(harness->eventsNamed("sound").empty());

    tap({590, 300});
    touches.began(2, view({300, 420}));
    touches.ended(2, view({300, 420}));
    EXPECT_FALSE(desktop.coversTheGame());
}

} // namespace
