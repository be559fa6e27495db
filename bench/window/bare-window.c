// The baseline of the game's memory in bench/window/run: a window opened as
// the desktop program opens its own (the same size, GL attributes, renderer
// and hints), drawing one textured quad a frame, 60 a second, presented on
// the clock's step, until it is closed (SIGTERM) or SECONDS have passed.
// Preloaded with present-log.c, its peak memory is what SDL, the GL driver
// and a window take before any game is in them.
//
//   bare-window [SECONDS]
#include <SDL.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kWidth = 960, kHeight = 640, kPicture = 256 };
static const int64_t kStepNs = 1000000000 / 60;

static int64_t nowNs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (int64_t)now.tv_sec * 1000000000 + now.tv_nsec;
}

static void restUntil(int64_t due)
{
    const struct timespec until = {(time_t)(due / 1000000000), (long)(due % 1000000000)};
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, NULL);
}

static SDL_Texture* checkerboard(SDL_Renderer* renderer)
{
    static uint32_t pixels[kPicture * kPicture];
    for (int y = 0; y < kPicture; ++y) {
        for (int x = 0; x < kPicture; ++x) {
            pixels[y * kPicture + x] = ((x / 32 + y / 32) % 2) ? 0xff3080e0u : 0xfff0d060u;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kPicture,
                                             kPicture);
    if (texture) {
        SDL_UpdateTexture(texture, NULL, pixels, kPicture * 4);
    }
    return texture;
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? atof(argv[1]) : 1e9;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    SDL_Texture* texture = renderer ? checkerboard(renderer) : NULL;
    if (!texture) {
        fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    const int64_t end = nowNs() + (int64_t)(seconds * 1e9);
    int64_t due = nowNs();
    for (int frame = 0; nowNs() < end; ++frame) {
        SDL_Event event;
        int closed = 0;
        while (SDL_PollEvent(&event)) {
            closed = closed || event.type == SDL_QUIT;
        }
        if (closed) {
            break;
        }
        SDL_SetRenderDrawColor(renderer, 40, 90, 60, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect quad = {(kWidth - kPicture) / 2 + frame % 200 - 100, (kHeight - kPicture) / 2, kPicture,
                               kPicture};
        SDL_RenderCopy(renderer, texture, NULL, &quad);
        SDL_RenderFlush(renderer);
        restUntil(due);
        SDL_RenderPresent(renderer);
        due += kStepNs;
        if (due < nowNs()) {
            due = nowNs();
        }
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
