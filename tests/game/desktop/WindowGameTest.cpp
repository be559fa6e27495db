#include "desktop/DesktopHost.h"
#include "desktop/DesktopWindow.h"
#include "desktop/HeadlessGame.h"
#include "desktop/WindowGame.h"
#include "menus/LoadingScene.h"
#include "shell/HostBridge.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Director;
using engine::TraceEvent;

constexpr double kFrame = 1.0 / 60;

engine::headless::Harness::Options gameOptions()
{
    engine::headless::Harness::Options options;
    options.assetRoot = TUMBLEDALE_SOURCE_DIR "/assets";
    return options;
}

// The desktop host's game in a window of SDL's offscreen driver, on the
// loading screen before the sing-along.
class WindowGameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        std::string problem;
        window = engine::RefPtr<DesktopWindow>(DesktopWindow::open("Tumbledale", 960, 640, false, problem));
        ASSERT_TRUE(window) << problem;
        windowGame = std::make_unique<WindowGame>(desktop, *window);
        host_bridge::install(&desktop);
        LoadingScene::sceneNum = 3;
        game.runner().play("start LoadingScene");
    }
    void TearDown() override
    {
        LoadingScene::sceneNum = 1;
        host_bridge::install(nullptr);
    }

    // The window's frames for that long, as its loop plays them: up to five
    // steps a frame.
    void play(double seconds)
    {
        for (double left = seconds; left > 1e-9; left -= 5 * kFrame) {
            windowGame->frame(std::min(left, 5 * kFrame));
        }
    }
    void playUntilTheAdvertisementShows()
    {
        for (int frame = 0; frame < 600 && !desktop.showsTheInterstitial(); ++frame) {
            windowGame->frame(kFrame);
        }
        ASSERT_TRUE(desktop.showsTheInterstitial());
    }
    // A click of the mouse at a canvas point of the 960 x 640 window.
    void click(float x, float y)
    {
        SDL_Event event{};
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(x);
        event.button.y = static_cast<int>(640 - y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            event.type = type;
            windowGame->handle(event);
        }
    }
    void windowEvent(SDL_WindowEventID what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(what);
        windowGame->handle(event);
    }
    void keyUp(SDL_Keycode key)
    {
        SDL_Event event{};
        event.type = SDL_KEYUP;
        event.key.keysym.sym = key;
        windowGame->handle(event);
    }
    std::vector<std::string> named(const std::string& event, const std::string& field)
    {
        std::vector<std::string> values;
        for (const TraceEvent& e : game.harness().eventsNamed(event)) {
            values.push_back(e.text(field));
        }
        return values;
    }
    // The loading screen's ticks so far (the desktop host does not trace its calls).
    static int ticks() { return static_cast<int>(std::lround((12.0f - LoadingScene::currentTime) / 0.01f)); }

    HeadlessGame game{gameOptions()};
    DesktopHost desktop{true, [] {}, [](const std::string&) {}};
    engine::RefPtr<DesktopWindow> window;
    std::unique_ptr<WindowGame> windowGame;
};

TEST_F(WindowGameTest, UnderTheAdvertisementNothingRunsUntilItIsClosed)
{
    playUntilTheAdvertisementShows();
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    EXPECT_EQ(named("director", "op"), std::vector<std::string>{"stopAnimation"});
    const std::int64_t shownAt = Director::getInstance()->getFrame();
    const int ticked = ticks();

    // Longer than the countdown: the loading screen stays, the sing-along
    // is not built, every sound is held and nothing starts.
    play(15);
    EXPECT_EQ(Director::getInstance()->getFrame(), shownAt);
    EXPECT_EQ(ticks(), ticked);
    EXPECT_EQ(named("replace", "scene"), std::vector<std::string>{"LoadingScene"});
    EXPECT_EQ(named("sound", "op"), std::vector<std::string>{"pauseAll"});

    // Anywhere but its close button, a click does nothing.
    click(480, 320);
    play(1);
    EXPECT_EQ(Director::getInstance()->getFrame(), shownAt);

    click(890, 570);
    windowGame->frame(kFrame);
    EXPECT_EQ(named("director", "op"), (std::vector<std::string>{"stopAnimation", "startAnimation"}));
    EXPECT_EQ(named("replace", "scene"), (std::vector<std::string>{"LoadingScene", "MusicScene"}))
        << "left on its next tick";
    EXPECT_EQ(ticks(), ticked + 1);
    windowGame->frame(kFrame);
    EXPECT_EQ(named("running", "scene").back(), "MusicScene");
}

TEST_F(WindowGameTest, TheBackKeyClosesTheAdvertisementToo)
{
    playUntilTheAdvertisementShows();
    keyUp(SDLK_ESCAPE);
    play(3 * kFrame);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(named("running", "scene").back(), "MusicScene");
    const std::vector<std::string> logged = named("log", "text");
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "You pressed back button"), 0) << "the game heard no back key";
}

// Minimised under the advertisement and shown again, the game stays in the
// background until the advertisement is closed: one trip each way.
TEST_F(WindowGameTest, TheWindowComingBackUnderTheAdvertisementLeavesTheGameStopped)
{
    playUntilTheAdvertisementShows();
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(windowGame->hidden());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_FALSE(windowGame->hidden());
    play(1);
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    click(890, 570);
    play(1);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
    EXPECT_EQ(named("director", "op"), (std::vector<std::string>{"stopAnimation", "startAnimation"}));

    // Minimised when nothing covers the game, it stops and goes on as before.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Director::getInstance()->isAnimating());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Director::getInstance()->isAnimating());
}

// The exit dialogue is the host's own: the game runs on beneath it.
TEST_F(WindowGameTest, TheGameRunsOnUnderTheExitDialogue)
{
    play(10 * kFrame);
    Director::getInstance()->keyReleased(engine::KeyCode::Back);
    ASSERT_TRUE(desktop.coversTheGame());
    const std::int64_t before = Director::getInstance()->getFrame();
    const int ticked = ticks();
    play(0.5);
    EXPECT_EQ(Director::getInstance()->getFrame(), before + 30);
    EXPECT_EQ(ticks(), ticked + 50);
    EXPECT_TRUE(named("director", "op").empty());
}

} // namespace
