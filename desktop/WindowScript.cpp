#include "WindowScript.h"

#include "DesktopWindow.h"
#include "FramePacer.h"
#include "HeadlessGame.h"
#include "ScriptFiles.h"

#include "engine/Director.h"
#include "engine/SdlRenderer.h"

#include <SDL.h>
#include <iostream>
#include <stdexcept>

using namespace engine;

namespace {

// Ends a script played in the window before its end.
class WindowStopped : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A script's frames are 1/60 s of the game each, whatever the director's step.
constexpr double kScriptFrame = 1.0 / 60;

// The window a script is shown in, opened when the game launches.
class ScriptWindow {
public:
    explicit ScriptWindow(const Options& options) : options_(options) {}

    GLView* open(const std::string& title)
    {
        std::string problem;
        window_ = DesktopWindow::open(title, options_.windowWidth, options_.windowHeight, options_.fullscreen, problem);
        if (!window_) {
            throw WindowStopped("Tumbledale cannot open its window: " + problem);
        }
        renderer_ = std::make_unique<SdlRenderer>(window_->renderer());
        return window_;
    }

    // Shows the frame just played as the window shows its own: drawn,
    // finished by the GL driver, and presented when its step comes.
    void show()
    {
        for (SDL_Event event; SDL_PollEvent(&event);) {
            if (event.type == SDL_QUIT) {
                throw WindowStopped("the window was closed at frame " +
                                    std::to_string(Director::getInstance()->getFrame()) + ", before the script's end");
            }
        }
        renderer_->beginFrame();
        Director::getInstance()->drawScene(*renderer_);
        renderer_->endFrame();
        window_->finishDrawing();
        restUntil(pacer_.nextDue(secondsNow()));
        SDL_RenderPresent(window_->renderer());
    }

    // Gives back the renderer's textures while its window is still open.
    void close() { renderer_.reset(); }

private:
    const Options& options_;
    DesktopWindow* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    FramePacer pacer_{kScriptFrame};
};

} // namespace

int runScriptInWindow(const Options& options, const std::string& assets, std::unique_ptr<AudioBackend> sound)
{
    ScriptFiles files;
    if (!files.open(options)) {
        return 2;
    }
    ScriptWindow window(options);
    GLView::setFactory([&window](const std::string& title) { return window.open(title); });
    headless::Harness::Options harnessOptions = files.harnessOptions(options, assets);
    harnessOptions.afterEachFrame = [&window] { window.show(); };
    // Each frame waits only for the pictures it draws, as the window's own
    // frames do: only the frame in which a broken picture is named can
    // differ from a headless run's.
    harnessOptions.picturesInStep = false;
    int exitCode = 0;
    {
        HeadlessGame game(harnessOptions);
        // The sound the harness would only record is heard: the trace's
        // sound events come from the audio engine, whatever plays them.
        AudioEngine::setBackend(std::move(sound));
        AudioEngine::getInstance()->setMuted(options.mute);
        try {
            exitCode = files.play(game);
        } catch (const WindowStopped& stopped) {
            std::cerr << stopped.what() << '\n';
            exitCode = 1;
        }
        if (!files.traceWritten(game.harness())) {
            exitCode = 2;
        }
        window.close();
    }
    GLView::setFactory(nullptr);
    return exitCode;
}
