#include "desktop/DesktopWindow.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Waiting for the GL driver to draw the frame leaves the frame as drawn,
// through SDL's GL renderer and through its software one, which has no GL
// to wait for.
TEST(DesktopWindow, AFrameFinishedBeforeItIsShownIsTheFrameDrawn)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    // The hint is the process's: what was asked before is asked again after.
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string before = asked ? asked : "";
    for (const std::string driver : {"opengl", "software"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        std::string problem;
        const engine::RefPtr<DesktopWindow> window(DesktopWindow::open("Tumbledale", 960, 640, false, problem));
        ASSERT_TRUE(window) << problem;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(window->renderer(), &info);
        if (driver == "opengl" && info.name != driver) {
            // No GL to be had here (under a sanitizer's build, say): SDL
            // gave its software renderer, which the next case draws with.
            continue;
        }
        EXPECT_EQ(info.name, driver);
        SDL_SetRenderDrawColor(window->renderer(), 30, 120, 200, 255);
        SDL_RenderClear(window->renderer());
        window->finishDrawing();
        std::uint32_t pixel = 0;
        const SDL_Rect corner{0, 0, 1, 1};
        ASSERT_EQ(SDL_RenderReadPixels(window->renderer(), &corner, SDL_PIXELFORMAT_ABGR8888, &pixel, 4), 0);
        EXPECT_EQ(pixel, 0xffc8781eu) << driver;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, before.c_str());
    // The windows were handed out to a pool that no director drains here.
    engine::AutoreleasePool::shared().drain();
}

} // namespace
