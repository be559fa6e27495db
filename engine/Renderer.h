#pragma once

#include "Geometry.h"

#include <cstdint>

namespace engine {

class Texture;

enum class BlendMode { Opaque, Alpha, Additive };

struct RGBA {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

// One textured quad on the canvas: corners in canvas points (bottom-left,
// bottom-right, top-left, top-right of the picture) and the part of the
// texture it shows, in texture pixels from the top-left.
struct Quad {
    Vec2 corners[4];
    Rect source;
    RGBA colour;
};

// Draws the frame. The canvas is 960 x 640 points, origin bottom-left,
// stretched over whatever the renderer draws into.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame() = 0;
    virtual void drawQuad(Texture& texture, const Quad& quad, BlendMode blend) = 0;
    // Covers the whole canvas, for fades and overlays.
    virtual void fillCanvas(RGBA colour) = 0;
    virtual void endFrame() = 0;
    // Makes the renderer's own copy of the picture now, ahead of its first
    // draw; a renderer that keeps no copies has nothing to do.
    virtual void prepare(Texture&) {}

    // Called by a texture that dies while this renderer holds its copy.
    virtual void forgetTexture(Texture* texture, void* device) = 0;
};

} // namespace engine
