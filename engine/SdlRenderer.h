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
// off the canvas are skipped. A frame's runs wait until its end, so that an
// opaque picture over the whole canvas drops whatever was drawn before it:
// nothing of that would show.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void beginFrame() override;
    void drawQuad(Texture& texture, const Quad& quad, BlendMode blend) override;
    void fillCanvas(RGBA colour) override;
    void endFrame() override;
    void forgetTexture(Texture* texture, void* device) override;
    void prepare(Texture& texture) override;

    // What was drawn, read back (for screenshots).
    bool readPixels(Image& image) const;
    SDL_Renderer* sdl() const { return renderer_; }
    // Number of draw calls of the last frame, for the benchmarks.
    int drawCalls() const { return drawCalls_; }
    // Output pixels the last frame's quads and fills covered, counted once
    // for every layer drawn over them: the rasteriser's work.
    double pixelsFilled() const { return pixelsFilled_; }

private:
    // Quads of one texture, blend mode and sampling, or (texture nullptr) a fill.
    struct Run {
        SDL_Texture* texture;
        BlendMode blend;
        bool nearest;
        RGBA fill;
        int firstVertex, firstIndex, indexCount;
    };
    // A texture whose picture is gone, waiting to be given back.
    struct Retired {
        SDL_Texture* texture;
        long pixels;
    };
    SDL_Texture* deviceTexture(Texture& texture);
    void destroySomeRetired();
    void drawEveryWayOnce();
    bool coversCanvas(const Quad& quad) const;
    bool onPixelGrid(const Quad& quad) const;
    void dropPending();
    // Hands the waiting runs to SDL.
    void flush();

    SDL_Renderer* renderer_;
    std::set<Texture*> uploaded_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_; // from the first vertex of their run
    std::vector<Run> runs_;
    std::set<SDL_Texture*> sampledNearest_;
    std::vector<Retired> retired_;
    float scaleX_ = 1, scaleY_ = 1, height_ = 640;
    int drawCalls_ = 0;
    double pixelsFilled_ = 0;
};

} // namespace engine
