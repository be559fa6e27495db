#include "WindowRun.h"

#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "FramePacer.h"
#include "WindowGame.h"
#include "WindowScript.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/StoreLinks.h"
#include "shell/WaitingHint.h"
#include "story/Story.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/Random.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>
#include <iostream>
#include <memory>

using namespace engine;

namespace {

// The game played freely in its window, with the desktop host; the exit code.
int playFreely(const Options& options, const std::string& assets, std::unique_ptr<AudioBackend> sound)
{
    files::setAssetRoot(assets);
    setRandomSeed(options.seed.value_or(static_cast<unsigned>(SDL_GetPerformanceCounter())));
    store_links::setGamePage(options.gamePage);
    store_links::setMakerPage(options.makerPage);
    AudioEngine::setBackend(std::move(sound));
    AudioEngine::getInstance()->setMuted(options.mute);
    WaitingHint::switchOn(!options.noHints);

    GameApplication application(schoolTrip());
    application.initGLContextAttrs();
    DesktopWindow* window = nullptr;
    std::string problem;
    GLView::setFactory([&](const std::string& title) -> GLView* {
        window = DesktopWindow::open(title, options.windowWidth, options.windowHeight, options.fullscreen, problem);
        return window;
    });
    int exitCode = 0;
    {
        std::unique_ptr<WindowGame> game;
        auto quit = [&game] {
            if (game) {
                game->quit();
            }
        };
        auto openInBrowser = [](const std::string& address) {
            if (SDL_OpenURL(address.c_str()) != 0) {
                log("cannot open \"%s\": %s", address.c_str(), SDL_GetError());
            }
        };
        DesktopHost host(!options.noAds, quit, openInBrowser);
        host_bridge::install(&host);
        application.applicationDidFinishLaunching();
        if (!window) {
            std::cerr << "Tumbledale cannot open its window: " << problem << '\n';
            exitCode = 1;
        } else {
            game = std::make_unique<WindowGame>(host, *window);
            // Without vertical sync, frames are shown on the clock's steps:
            // each is drawn, finished by the GL driver, and shown when its
            // time comes, so that presenting it only shows it. A present
            // that still waited for the drawing took 6 to 11 ms on two
            // cores, longer or shorter from frame to frame, and each frame
            // came that much late or soon.
            FramePacer pacer(Director::getInstance()->getAnimationInterval());
            const auto showOnTime = [&] {
                window->finishDrawing();
                restUntil(pacer.nextDue(secondsNow()));
            };
            double last = secondsNow();
            while (game->running()) {
                SDL_Event event;
                if (game->hidden()) {
                    // Nothing is seen: wait for the window to come back.
                    if (SDL_WaitEvent(&event)) {
                        game->handle(event);
                    }
                    pacer.restart();
                    last = secondsNow();
                    continue;
                }
                while (SDL_PollEvent(&event)) {
                    game->handle(event);
                }
                const double now = secondsNow();
                game->frame(now - last, showOnTime);
                last = now;
            }
            game.reset();
        }
        host_bridge::install(nullptr);
        Director::destroyInstance();
    }
    AudioEngine::setBackend(nullptr);
    GLView::setFactory(nullptr);
    return exitCode;
}

} // namespace

int runWindow(const Options& options, const std::string& assets)
{
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // With no display SDL may still start on a driver that shows nothing;
    // only a driver asked for by name is taken as it is.
    std::string noDisplay;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        noDisplay = SDL_GetError();
    } else if (const std::string_view driver = SDL_GetCurrentVideoDriver();
               !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        noDisplay = "none found";
    }
    if (!noDisplay.empty()) {
        std::cerr << "Tumbledale needs a display to open its window (" << noDisplay
                  << "). Without one, try --headless --script FILE.\n";
        SDL_Quit();
        return 1;
    }

    std::string problem;
    std::unique_ptr<AudioBackend> sound = MixerAudio::open(problem);
    if (!sound) {
        log("no sound: %s", problem.c_str());
    }
    const int exitCode = options.script.empty() ? playFreely(options, assets, std::move(sound))
                                                : runScriptInWindow(options, assets, std::move(sound));
    SDL_Quit();
    return exitCode;
}
