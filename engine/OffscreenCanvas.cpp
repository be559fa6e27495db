#include "OffscreenCanvas.h"

#include <SDL.h>
#include <cstdlib>

namespace engine {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height, std::string& problem)
{
    std::unique_ptr<OffscreenCanvas> canvas(new OffscreenCanvas());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // Only the offscreen driver: no display is needed or wanted here.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // Desktop GL: through llvmpipe it fills the same pixels with less
        // work than GL ES 2 (SDL takes another driver when it cannot).
        if (!std::getenv("SDL_RENDER_DRIVER")) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        }
        // Kept for the rest of the process: the GL driver it loads is made
        // once, not again for every canvas.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        canvas->window_ = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (canvas->window_) {
            canvas->sdl_ = SDL_CreateRenderer(canvas->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (canvas->sdl_) {
            canvas->target_ = SDL_CreateTexture(canvas->sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                                width, height);
            if (!canvas->target_ || SDL_SetRenderTarget(canvas->sdl_, canvas->target_) != 0) {
                SDL_DestroyRenderer(canvas->sdl_);
                canvas->sdl_ = nullptr;
            }
        }
    }
    if (!canvas->sdl_) {
        if (canvas->window_) {
            SDL_DestroyWindow(canvas->window_);
            canvas->window_ = nullptr;
        }
        canvas->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        canvas->sdl_ = canvas->surface_ ? SDL_CreateSoftwareRenderer(canvas->surface_) : nullptr;
    }
    if (!canvas->sdl_) {
        problem = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(canvas->sdl_, &info);
    canvas->driver_ = info.name ? info.name : "";
    canvas->renderer_ = std::make_unique<SdlRenderer>(canvas->sdl_);
    return canvas;
}

OffscreenCanvas::~OffscreenCanvas()
{
    renderer_.reset();
    if (target_) {
        SDL_DestroyTexture(target_);
    }
    if (sdl_) {
        SDL_DestroyRenderer(sdl_);
    }
    if (surface_) {
        SDL_FreeSurface(surface_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

} // namespace engine
