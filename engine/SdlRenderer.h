#pragma once

#include "Image.h"
#include "RefPtr.h"
#include "Renderer.h"
#include "Texture.h"

#include <map>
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
//
// From the first quad whose picture is still being decoded, the frame's
// quads wait for its end as they came, while the textures of all of them
// are made: making a texture is the costly part here, and that time
// overlaps the decoding. At the end of the frame the pixels are waited for
// and the quads are drawn in their order.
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
    // Textures made so far, for the benchmarks (one taken over from a
    // picture let go of is not made).
    long texturesMade() const { return texturesMade_; }
    // Output pixels the last frame's quads and fills covered, counted once
    // for every layer drawn over them: the rasteriser's work. Counted only
    // from when it is asked for (each quad's outline is clipped to the
    // canvas and measured), for the benchmarks; 0 until then.
    void countPixelsFilled(bool counting) { countingPixels_ = counting; }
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
    // A quad, or (texture null) a fill of the quad's colour, that waits for
    // the end of the frame.
    struct Waiting {
        RefPtr<Texture> texture;
        Quad quad;
        BlendMode blend;
    };
    // A texture whose picture is gone, waiting to be given back, or to be
    // taken by a picture of its size once no run of a frame can hold it.
    struct Retired {
        SDL_Texture* texture;
        int width, height;
        bool reusable;
    };
    SDL_Texture* deviceTexture(Texture& texture);
    SDL_Texture* makeTexture(const Texture& texture);
    void addQuad(Texture& texture, const Quad& quad, BlendMode blend);
    void addFill(RGBA colour);
    void destroySomeRetired();
    SDL_Texture* reuseRetired(int width, int height);
    void drawEveryWayOnce();
    bool coversCanvas(const Quad& quad) const;
    bool onPixelGrid(const Quad& quad) const;
    void dropPending();
    // Hands the waiting runs to SDL.
    void flush();

    SDL_Renderer* renderer_;
    std::set<Texture*> uploaded_;
    // Textures made for pictures whose pixels have not come yet.
    std::map<const Texture*, SDL_Texture*> made_;
    std::vector<Waiting> waiting_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_; // from the first vertex of their run
    std::vector<Run> runs_;
    std::set<SDL_Texture*> sampledNearest_;
    std::vector<Retired> retired_;
    float scaleX_ = 1, scaleY_ = 1, height_ = 640;
    bool drawing_ = false;
    int drawCalls_ = 0;
    bool countingPixels_ = false;
    long texturesMade_ = 0;
    double pixelsFilled_ = 0;
};

} // namespace engine
