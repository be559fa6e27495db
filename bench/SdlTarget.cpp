/*
 * Gives the draw benchmarks their offscreen canvas, a label naming the renderer behind it, and a
 * way to wait until a frame is drawn.
 */
#include "SdlTarget.h"

#include "Picture.h"

#include <SDL.h>
#include <SDL_opengles2.h>

namespace bench {

std::unique_ptr<engine::OffscreenCanvas> openCanvas(benchmark::State& state)
{
    std::string problem;
    auto canvas = engine::OffscreenCanvas::create(kCanvasWidth, kCanvasHeight, problem);
    if (!canvas) {
        // The caller still gets null and has to return before its timed loop.
        state.SkipWithError(("no offscreen canvas: " + problem).c_str());
    }
    return canvas;
}

std::string describeRenderer(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::string description = info.name ? info.name : "unknown";
    // The renderer makes its context current as it draws; a software
    // renderer has none.
    using GetString = const unsigned char* (*)(unsigned int);
    if (SDL_GL_GetCurrentContext()) {
        if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
            if (const unsigned char* name = getString(GL_RENDERER)) {
                description += " on " + std::string(reinterpret_cast<const char*>(name));
            }
        }
    }
    return description;
}

void waitForDrawing(SDL_Renderer* renderer)
{
    // Reading a pixel back makes SDL flush its queued draws and the driver finish them; without it
    // a frame's time would cover little more than queueing.
    std::uint32_t pixel = 0;
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ABGR8888, &pixel, sizeof pixel);
    benchmark::DoNotOptimize(pixel);
}

} // namespace bench
