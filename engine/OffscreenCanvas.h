#pragma once

#include "Image.h"
#include "SdlRenderer.h"

#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// A drawing target with no display: a hidden GL window of SDL's offscreen
// video driver when one can be had, otherwise SDL's software renderer
// drawing into memory.
class OffscreenCanvas {
public:
    // Nothing when neither can be made; `problem` then says why.
    static std::unique_ptr<OffscreenCanvas> create(int width, int height, std::string& problem);
    ~OffscreenCanvas();

    SdlRenderer& renderer() { return *renderer_; }
    // The SDL renderer's name ("opengl", "opengles2", "software", ...).
    const std::string& driver() const { return driver_; }
    bool snapshot(Image& image) const { return renderer_->readPixels(image); }

private:
    OffscreenCanvas() = default;

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::string driver_;
};

} // namespace engine
