#include "WindowRun.h"

#include "DesktopHost.h"
#include "DesktopWindow.h"
#include "TouchRouting.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/StoreLinks.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/Random.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>
#include <iostream>
#include <map>
#include <memory>

using namespace engine;

namespace {

// Fingers of a touchscreen become touches 1 to 9; the mouse is touch 0.
class FingerIds {
public:
    int idFor(SDL_FingerID finger)
    {
        if (auto known = ids_.find(finger); known != ids_.end()) {
            return known->second;
        }
        for (int id = 1; id <= 9; ++id) {
            bool taken = false;
            for (const auto& [f, used] : ids_) {
                taken = taken || used == id;
            }
            if (!taken) {
                ids_[finger] = id;
                return id;
            }
        }
        return -1;
    }
    int release(SDL_FingerID finger)
    {
        auto known = ids_.find(finger);
        if (known == ids_.end()) {
            return -1;
        }
        const int id = known->second;
        ids_.erase(known);
        return id;
    }

private:
    std::map<SDL_FingerID, int> ids_;
};

class Game {
public:
    Game(const Options& options, DesktopHost& host, DesktopWindow& window)
        : options_(options), host_(host), window_(window), renderer_(window.renderer()), touches_(host)
    {
    }

    void handle(const SDL_Event& event);
    void frame(double realSeconds);
    bool running() const { return running_; }
    void quit() { running_ = false; }
    bool minimised() const { return minimised_; }

private:
    void touch(int phase, int id, Vec2 view);

    const Options& options_;
    DesktopHost& host_;
    DesktopWindow& window_;
    SdlRenderer renderer_;
    TouchRouting touches_;
    FingerIds fingers_;
    double unspent_ = 0;
    bool running_ = true;
    bool minimised_ = false;
    bool mouseDown_ = false;
};

void Game::touch(int phase, int id, Vec2 view)
{
    switch (phase) {
    case 0: touches_.began(id, view); break;
    case 1: touches_.moved(id, view); break;
    default: touches_.ended(id, view);
    }
}

void Game::handle(const SDL_Event& event)
{
    Director* director = Director::getInstance();
    switch (event.type) {
    case SDL_QUIT:
        running_ = false;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
            minimised_ = true;
            Application::getInstance()->applicationDidEnterBackground();
        } else if ((event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SHOWN) &&
                   minimised_) {
            minimised_ = false;
            unspent_ = 0;
            Application::getInstance()->applicationWillEnterForeground();
        } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window_.updateFrameSize();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            mouseDown_ = true;
            touch(0, 0, window_.windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID && mouseDown_) {
            touch(1, 0, window_.windowToView(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && mouseDown_) {
            mouseDown_ = false;
            touch(2, 0, window_.windowToView(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Size design = window_.getDesignResolutionSize();
        const Vec2 view(event.tfinger.x * design.width, event.tfinger.y * design.height);
        if (event.type == SDL_FINGERDOWN) {
            if (const int id = fingers_.idFor(event.tfinger.fingerId); id > 0) {
                touch(0, id, view);
            }
        } else if (event.type == SDL_FINGERMOTION) {
            if (const int id = fingers_.idFor(event.tfinger.fingerId); id > 0) {
                touch(1, id, view);
            }
        } else if (const int id = fingers_.release(event.tfinger.fingerId); id > 0) {
            touch(2, id, view);
        }
        break;
    }
    case SDL_KEYUP:
        switch (event.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            if (!host_.closeTopOverlay()) {
                director->keyReleased(KeyCode::Back);
            }
            break;
        case SDLK_MENU:
            director->keyReleased(KeyCode::Menu);
            break;
        case SDLK_F11:
            window_.toggleFullscreen();
            break;
        case SDLK_m:
            AudioEngine::getInstance()->setMuted(!AudioEngine::getInstance()->isMuted());
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void Game::frame(double realSeconds)
{
    Director* director = Director::getInstance();
    const double step = director->getAnimationInterval();
    // A fixed step whatever the screen's rate; a long stall is not made up.
    unspent_ = std::min(unspent_ + realSeconds, step * 5);
    while (unspent_ >= step) {
        unspent_ -= step;
        director->mainLoop();
        host_.update(step);
    }
    renderer_.beginFrame();
    director->drawScene(renderer_);
    host_.draw(renderer_);
    renderer_.endFrame();
    SDL_RenderPresent(window_.renderer());
}

} // namespace

int runWindow(const Options& options, const std::string& assets)
{
    files::setAssetRoot(assets);
    setRandomSeed(options.seed.value_or(static_cast<unsigned>(SDL_GetPerformanceCounter())));
    store_links::setGamePage(options.gamePage);
    store_links::setMakerPage(options.makerPage);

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
    if (auto audio = MixerAudio::open(problem)) {
        AudioEngine::setBackend(std::move(audio));
    } else {
        log("no sound: %s", problem.c_str());
    }
    AudioEngine::getInstance()->setMuted(options.mute);

    GameApplication application;
    application.initGLContextAttrs();
    DesktopWindow* window = nullptr;
    GLView::setFactory([&](const std::string& title) -> GLView* {
        window = DesktopWindow::open(title, options.windowWidth, options.windowHeight, options.fullscreen, problem);
        return window;
    });

    int exitCode = 0;
    {
        std::unique_ptr<Game> game;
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
            game = std::make_unique<Game>(options, host, *window);
            Uint64 last = SDL_GetPerformanceCounter();
            while (game->running()) {
                SDL_Event event;
                if (game->minimised()) {
                    // The frame loop is stopped: wait for the window to come back.
                    if (SDL_WaitEvent(&event)) {
                        game->handle(event);
                    }
                    last = SDL_GetPerformanceCounter();
                    continue;
                }
                while (SDL_PollEvent(&event)) {
                    game->handle(event);
                }
                const Uint64 now = SDL_GetPerformanceCounter();
                const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
                game->frame(static_cast<double>(now - last) / frequency);
                last = now;
                // Without vertical sync, rest until the next frame is due.
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
                const double step = Director::getInstance()->getAnimationInterval();
                if (spent < step) {
                    SDL_Delay(static_cast<Uint32>((step - spent) * 1000));
                }
            }
            game.reset();
        }
        host_bridge::install(nullptr);
        Director::destroyInstance();
    }
    AudioEngine::setBackend(nullptr);
    GLView::setFactory(nullptr);
    SDL_Quit();
    return exitCode;
}
