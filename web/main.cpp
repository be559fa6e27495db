#include "ConsoleTrace.h"
#include "LevelFiles.h"
#include "WebHost.h"

#include "desktop/DesktopWindow.h"
#include "desktop/Options.h"
#include "desktop/WindowGame.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"
#include "shell/WaitingHint.h"
#include "story/Story.h"

#include "engine/Audio.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MixerAudio.h"
#include "engine/Random.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <iostream>
#include <memory>

using namespace engine;

namespace {

// Everything the game in the page is made of. The browser calls the frame
// loop after main has returned, so it lives as long as the page.
struct Page {
    ConsoleTrace trace;
    GameApplication application{schoolTrip()};
    std::unique_ptr<WebHost> host;
    std::unique_ptr<WindowGame> game;
    double lastSeconds = 0;
};
Page* page = nullptr;

double nowSeconds() { return emscripten_get_now() / 1000; }

// One frame of the browser's: the events since the last one, then the game's
// frames for the time that has passed.
void playFrame()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        page->game->handle(event);
    }
    const double now = nowSeconds();
    if (!page->game->hidden()) {
        page->game->frame(now - page->lastSeconds);
    }
    page->lastSeconds = now;
}

// Another tab or a locked phone: the game goes to the background at once,
// where its sound pauses until the page is seen again. (The browser stops
// calling the frame loop meanwhile, so this cannot wait for its events.)
EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* visibility, void*)
{
    if (visibility->hidden) {
        page->game->enterBackground();
    } else {
        page->lastSeconds = nowSeconds();
        page->game->enterForeground();
    }
    return EM_FALSE;
}

} // namespace

// The page passes its address's settings (?no-ads, ?seed=3, ...) as arguments
// (address.js leaves out what the game does not take).
int main(int argc, char** argv)
{
    std::string problem;
    const auto options = parseOptions(argc, argv, problem);
    if (!options) {
        std::cerr << "Tumbledale: " << problem << '\n';
        return 2;
    }
    page = new Page;
    setLogSink(&page->trace);
    trace::setSink(&page->trace);

    files::setAssetRoot("/assets");
    setRandomSeed(options->seed.value_or(static_cast<unsigned>(nowSeconds() * 1000)));
    // The store pages are the build's own (the defaults): the page's address
    // never names them, so that a shared link cannot point "rate us" elsewhere.

    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::cerr << "Tumbledale cannot start: " << SDL_GetError() << '\n';
        return 1;
    }
    if (auto audio = MixerAudio::open(problem)) {
        AudioEngine::setBackend(std::move(audio));
    } else {
        log("no sound: %s", problem.c_str());
    }
    AudioEngine::getInstance()->setMuted(options->mute);
    WaitingHint::switchOn(!options->noHints);

    page->application.initGLContextAttrs();
    DesktopWindow* window = nullptr;
    GLView::setFactory([&](const std::string& title) -> GLView* {
        window = DesktopWindow::open(title, 960, 640, false, problem);
        return window;
    });
    page->host = std::make_unique<WebHost>(!options->noAds);
    host_bridge::install(page->host.get());
    level_files::install();
    page->application.applicationDidFinishLaunching();
    if (!window) {
        std::cerr << "Tumbledale cannot draw in the page: " << problem << '\n';
        return 1;
    }
    page->game = std::make_unique<WindowGame>(*page->host, *window);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    page->lastSeconds = nowSeconds();
    emscripten_set_main_loop(playFrame, 0, EM_FALSE);
    return 0;
}
