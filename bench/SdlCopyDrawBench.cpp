// The first baseline: the same picture with no engine at all, one
// SDL_RenderCopyEx a sprite on the same kind of SDL renderer, so that SDL's
// own batching and the GL driver set the pace.
#include "Picture.h"
#include "SdlTarget.h"
#include "Shots.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace bench {

namespace {

SDL_FRect toSdl(const engine::Rect& rect)
{
    return {rect.getMinX(), rect.getMinY(), rect.size.width, rect.size.height};
}

// SDL takes source rectangles in whole pixels; the atlas parts lie on whole pixels, so the casts
// lose nothing.
SDL_Rect toSdlPixels(const engine::Rect& rect)
{
    return {static_cast<int>(rect.getMinX()), static_cast<int>(rect.getMinY()), static_cast<int>(rect.size.width),
            static_cast<int>(rect.size.height)};
}

void drawFrame(SDL_Renderer* renderer, SDL_Texture* atlas, const std::vector<Placement>& placements)
{
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect background = toSdlPixels(backgroundRect());
    const SDL_FRect canvas = toSdl(backgroundRect());
    // The alpha belongs to the texture, not to the call, so the value left by the last sprite of
    // the previous frame has to be undone before the background.
    SDL_SetTextureAlphaMod(atlas, 255);
    SDL_RenderCopyF(renderer, atlas, &background, &canvas);
    for (const Placement& placement : placements) {
        const SDL_Rect source = toSdlPixels(frameRect(placement.frame));
        // A placement at (200, 100) with scale 1 gives a side of 120 and a target whose top-left
        // corner is (140, 480).
        const float side = kFrameSize * placement.scale;
        // SDL's y runs down the canvas.
        const SDL_FRect target{placement.x - side / 2, kCanvasHeight - placement.y - side / 2, side, side};
        SDL_SetTextureAlphaMod(atlas, placement.alpha);
        // With no centre given SDL turns the picture about the middle of the target, clockwise for
        // positive degrees, which is what Placement asks for.
        SDL_RenderCopyExF(renderer, atlas, &source, &target, placement.degrees, nullptr, SDL_FLIP_NONE);
    }
    waitForDrawing(renderer);
}

void SdlRenderCopyEx(benchmark::State& state)
{
    auto canvas = openCanvas(state);
    if (!canvas) {
        return;
    }
    SDL_Renderer* renderer = canvas->renderer().sdl();
    const engine::Image pixels = makeAtlas();
    // On a little-endian machine this format is the byte order red, green, blue, alpha, in which
    // makeAtlas writes its pixels.
    SDL_Texture* atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                           pixels.width, pixels.height);
    if (!atlas) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_UpdateTexture(atlas, nullptr, pixels.pixels.data(), pixels.width * 4);
    SDL_SetTextureScaleMode(atlas, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    const std::vector<Placement> placements = placeSprites(static_cast<int>(state.range(0)));

    // Drawn once outside the timed loop, so first-use costs stay out of the figures and the
    // snapshot has a picture to take.
    drawFrame(renderer, atlas, placements);
    if (shotsWanted()) {
        engine::Image picture;
        canvas->snapshot(picture);
        saveShot("sdl-copy-" + std::to_string(state.range(0)), picture);
    }
    for (auto _ : state) {
        drawFrame(renderer, atlas, placements);
    }
    state.SetLabel(describeRenderer(renderer));
    // The texture belongs to the canvas's renderer, so it goes while the canvas still lives.
    SDL_DestroyTexture(atlas);
}

} // namespace

BENCHMARK(SdlRenderCopyEx)->ArgName("sprites")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
