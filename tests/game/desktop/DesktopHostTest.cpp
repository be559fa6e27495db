#include "support/GameTest.h"

#include "desktop/DesktopHost.h"

using namespace engine;
using testing_support::GameTest;

namespace {

class DesktopHostTest : public GameTest {
protected:
    DesktopHostTest() : desktop(true, [this] { ++quits; }, [this](const std::string& a) { opened.push_back(a); }) {}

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

    DesktopHost desktop;
    int quits = 0;
    std::vector<std::string> opened;
};

TEST_F(DesktopHostTest, TheInterstitialAppearsAfterASecondAndIsClosedWithItsButton)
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
    EXPECT_TRUE(desktop.touchBegan(1, {480, 320})) << "the advertisement covers the game";
    desktop.touchEnded(1, {480, 320});
    EXPECT_EQ(desktop.isInterstialClosed(), false);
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

TEST_F(DesktopHostTest, StoreLinksOpenOnlyAfterTheGateIsHeldForTwoSeconds)
{
    desktop.openURL("https://store.example/game");
    // A child's quick taps on the spot open nothing.
    for (int i = 0; i < 5; ++i) {
        tap({610, 320});
        wait(0.3, desktop);
    }
    EXPECT_TRUE(opened.empty());
    // Holding and sliding off starts again.
    desktop.touchBegan(0, {610, 320});
    wait(1.5, desktop);
    desktop.touchMoved(0, {300, 320});
    wait(1, desktop);
    desktop.touchEnded(0, {300, 320});
    EXPECT_TRUE(opened.empty());
    desktop.touchBegan(0, {620, 330});
    wait(1.9, desktop);
    EXPECT_TRUE(opened.empty());
    wait(0.15, desktop);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/game"}));
    desktop.touchEnded(0, {620, 330});
    EXPECT_FALSE(desktop.touchBegan(1, {610, 320})) << "the gate has gone";
}

TEST_F(DesktopHostTest, OnlyWebAddressesGetAGate)
{
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://a.example/x y", ""}) {
        desktop.openURL(address);
        EXPECT_FALSE(desktop.touchBegan(0, {610, 320})) << address;
        desktop.touchEnded(0, {610, 320});
    }
    EXPECT_EQ(harness->logLines().size(), 4u);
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

} // namespace
