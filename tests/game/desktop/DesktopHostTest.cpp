#include "support/GameTest.h"

#include "desktop/DesktopHost.h"
#include "desktop/TouchRouting.h"

#include "levels/morning/SpaScene.h"

#include "engine/Random.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <random>

using namespace engine;
using testing_support::GameTest;

namespace {

// The centre of the gate's key for each digit: 1 to 5 along the top row,
// 6 to 9 and 0 below.
Vec2 key(int digit)
{
    const int place = (digit + 9) % 10;
    return {368.0f + 108 * (place % 5), place < 5 ? 330.0f : 210.0f};
}
constexpr Vec2 kGateClose{870, 530};

class DesktopHostTest : public GameTest {
protected:
    // The callbacks capture this, but quits and opened are initialised after desktop, so the host
    // must not call them while it is being constructed.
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
    void askSevenPlusEight() { picks = {7, 8}; }
    void key(int digit) { tap(::key(digit)); }

    // Advances the host's own clock, as the desktop loop does every frame.
    void wait(double seconds, DesktopHost& host)
    {
        // Adding 0.5 rounds to the nearest frame, so 1 second is 60 updates and 5 seconds 300,
        // even if the product comes out a hair low.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) {
            host.update(1.0 / 60);
        }
    }
    // Goes straight to the host as finger 0, without passing through the harness or a scene.
    void tap(Vec2 point)
    {
        desktop.touchBegan(0, point);
        desktop.touchEnded(0, point);
    }

    // Used up from the front by nextPick. It is declared before desktop so that it exists before
    // the host and outlives it.
    std::deque<int> picks;
    DesktopHost desktop;
    int quits = 0;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, TheInterstitialAppearsAfterASecondAndIsClosedOnlyWithItsButton)
{
    desktop.requestNewInterstitial();
    // 59 ticks make about 0.98 seconds, so asking on every one of them must still show nothing.
    for (int tick = 0; tick < 59; ++tick) {
        desktop.update(1.0 / 60);
        desktop.showAdmobInterstitial();
    }
    EXPECT_FALSE(desktop.touchBegan(0, {480, 320})) << "nothing shows yet";
    desktop.touchEnded(0, {480, 320});
    // The sixtieth tick completes the second.
    desktop.update(1.0 / 60);
    desktop.showAdmobInterstitial();
    // The result may also be empty, so it is compared with false: a bare truth test would only
    // tell whether there is a value.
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
    // The touch passes through, so one request gives one showing.
    EXPECT_FALSE(desktop.touchBegan(2, {480, 320}));
}

TEST_F(DesktopHostTest, WithoutAdsTheAdvertisingMethodsAreMissing)
{
    DesktopHost plain(false, [] {}, [](const std::string&) {});
    plain.showAddBanner();
    plain.requestNewInterstitial();
    // Twice the delay an interstitial needs, so its absence below isn't a matter of time.
    wait(2, plain);
    plain.showAdmobInterstitial();
    // Empty means there is no advertisement to speak of, neither open nor closed.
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
    // This button stays in the game: the dialogue goes and the quit callback isn't called.
    tap({590, 300});
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(desktop.touchBegan(1, {100, 100}));
    desktop.showExitDialogue();
    tap({370, 300});
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopHostTest, StoreLinksOpenOnlyForTheSumKeyedIn)
{
    askSevenPlusEight();
    desktop.openURL("https://store.example/game");
    EXPECT_TRUE(desktop.coversTheGame());
    // Taps and a long press anywhere but on a key open nothing and close nothing:
    // the padlock, the sum, between two keys, between the rows, off the card.
    for (Vec2 point : {Vec2(250, 300), Vec2(540, 473), Vec2(422, 330), Vec2(584, 270), Vec2(100, 600)}) {
        tap(point);
    }
    desktop.touchBegan(0, {40, 320});
    wait(5, desktop);
    desktop.touchEnded(0, {40, 320});
    EXPECT_TRUE(desktop.coversTheGame());

    key(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(desktop.coversTheGame()) << "one digit of two";
    key(5);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game"}));
    EXPECT_FALSE(desktop.coversTheGame()) << "the gate has gone";
}

struct WrongWay {
    const char* name;
    std::vector<int> digits; // -1: the close button
};

void PrintTo(const WrongWay& way, std::ostream* out) { *out << way.name; }

class AWrongWayThroughTheGate : public DesktopHostTest, public ::testing::WithParamInterface<WrongWay> {};

// For 7 + 8: each closes the gate and opens nothing; the next gate asks
// for both digits again.
TEST_P(AWrongWayThroughTheGate, ClosesItAndOpensNothing)
{
    askSevenPlusEight();
    desktop.openURL("https://store.example/maker");
    for (int digit : GetParam().digits) {
        tap(digit < 0 ? kGateClose : ::key(digit));
    }
    EXPECT_FALSE(desktop.coversTheGame());
    EXPECT_TRUE(opened.empty());

    askSevenPlusEight();
    desktop.openURL("https://store.example/maker");
    key(5);
    EXPECT_FALSE(desktop.coversTheGame()) << "5 is not the answer's first digit";
    EXPECT_TRUE(opened.empty());
}

INSTANTIATE_TEST_SUITE_P(Gate, AWrongWayThroughTheGate,
                         ::testing::Values(WrongWay{"AWrongFirstDigit", {5}}, WrongWay{"ZeroFirst", {0}},
                                           WrongWay{"AWrongSecondDigit", {1, 4}}, WrongWay{"TheSameDigitTwice", {1, 1}},
                                           WrongWay{"ClosedAtOnce", {-1}}, WrongWay{"ClosedAfterADigit", {1, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopHostTest, EverySumIsOfTwoNumbersFromFiveToNine)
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
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_GE(std::min(asked[0], asked[1]), 5);
        EXPECT_LE(std::max(asked[0], asked[1]), 9);
        recording.closeTopOverlay();
    }
}

// A child tapping anywhere at random, until the gate opens or closes: it
// opens about one time in 121 (the first of eleven buttons, then the second),
// and at most one in fifty.
TEST_F(DesktopHostTest, ARandomTapperOpensTheStoreAtMostAboutOneTimeInFifty)
{
    int opens = 0;
    DesktopHost gate(true, [] {}, [&](const std::string&) { ++opens; });
    engine::setRandomSeed(2027);
    std::mt19937 child(2027);
    std::uniform_real_distribution<float> across(0, 960), up(0, 640);
    constexpr int kTries = 4000;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        gate.openURL("https://store.example/game");
        for (int taps = 0; gate.coversTheGame(); ++taps) {
            ASSERT_LT(taps, 1000) << "the gate never lets a tapper go";
            const Vec2 point(across(child), up(child));
            gate.touchBegan(0, point);
            gate.touchEnded(0, point);
        }
    }
    const double rate = static_cast<double>(opens) / kTries;
    std::cout << "a random tapper opened the store " << opens << " times in " << kTries << " (1 in "
              << (opens ? kTries / opens : 0) << ")\n";
    EXPECT_LE(rate, 1.0 / 50);
    EXPECT_GT(opens, 0) << "the right digits open it, whoever keys them";
}

TEST_F(DesktopHostTest, TheBackKeyClosesTheTopOverlayFirst)
{
    desktop.requestNewInterstitial();
    wait(1, desktop);
    desktop.showAdmobInterstitial();
    desktop.openURL("https://store.example/maker");
    EXPECT_TRUE(desktop.closeTopOverlay());
    // Closing the gate, which was opened last, leaves the advertisement under it showing.
    EXPECT_EQ(desktop.isInterstialClosed(), false);
    EXPECT_TRUE(desktop.closeTopOverlay());
    EXPECT_EQ(desktop.isInterstialClosed(), true);
    // False tells the caller that no overlay was left to close.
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
    // The canvas counts y from the opposite edge of its 640 points, so {300, 420} becomes {300,
    // 220} for the routing.
    auto view = [](Vec2 canvas) { return Vec2(canvas.x, 640 - canvas.y); };

    touches.began(0, view(home));
    touches.moved(0, view({300, 420}));
    harness->frames(1);
    const Vec2 held = brush->getPosition();
    // The brush's position is relative to its parent, so home is converted back before the two are
    // compared.
    EXPECT_NE(held, brush->getParent()->convertToNodeSpace(home)) << "the game has the brush";

    // Finger 0 is still down and holding the brush at this moment.
    desktop.showExitDialogue();
    harness->clearEvents();
    touches.moved(0, view({500, 300}));
    touches.ended(0, view({500, 300}));
    // A new finger lands where the brush was dragged to, the likeliest place to pick it up through
    // the dialogue.
    touches.began(1, view({300, 420}));
    touches.moved(1, view({600, 300}));
    touches.ended(1, view({600, 300}));
    harness->frames(2);
    EXPECT_EQ(brush->getPosition(), held);
    EXPECT_TRUE(harness->eventsNamed("sound").empty());

    // Sent to the host directly, to close the dialogue with its stay button.
    tap({590, 300});
    touches.began(2, view({300, 420}));
    touches.ended(2, view({300, 420}));
    EXPECT_FALSE(desktop.coversTheGame());
}

} // namespace
