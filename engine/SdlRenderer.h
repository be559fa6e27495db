#pragma once

#include "Image.h"
#include "Renderer.h"

#include <set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

// Draws sprites as textured quads through SDL_RenderGeometry, one call for
// each run of quads that share a texture and a blend mode. Quads that lie
// off the canvas are skipped.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void beginFrame() override;
    void drawQuad(Texture& texture, const Quad& quad, BlendMode blend) override;
    void fillCanvas(RGBA colour) override;
    void endFrame() override;
    void forgetTexture(Texture* texture, void* device) override;

    // What was drawn, read back (for screenshots).
    bool readPixels(Image& image) const;
    SDL_Renderer* sdl() const { return renderer_; }
    // Number of draw calls of the last frame, for the benchmarks.
    int drawCalls() const { return drawCalls_; }
    // Output pixels the last frame's quads and fills covered, counted once
    // for every layer drawn over them: the rasteriser's work.
    double pixelsFilled() const { return pixelsFilled_; }

private:
    SDL_Texture* deviceTexture(Texture& texture);
    void flush();

    SDL_Renderer* renderer_;
    std::set<Texture*> uploaded_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    float scaleX_ = 1, scaleY_ = 1, height_ = 640;
    int drawCalls_ = 0;
    double pixelsFilled_ = 0;
};

} // namespace engine
