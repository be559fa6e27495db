#pragma once

#include "engine/Renderer.h"

#include <GLES2/gl2.h>

#include <set>
#include <vector>

// Draws the game on the activity's own surface through OpenGL ES 2, in the
// GL context the activity has made current on its GL thread. Quads of one
// texture and blend mode go in one draw call; each picture is uploaded the
// first time it is drawn. A new surface (a context lost and made again)
// needs a new renderer: the textures of the old context are gone with it.
class SurfaceRenderer : public engine::Renderer {
public:
    SurfaceRenderer();
    ~SurfaceRenderer() override;
    SurfaceRenderer(const SurfaceRenderer&) = delete;
    SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

    // The surface's size in pixels, over which the canvas is stretched.
    void setSurfaceSize(int width, int height);

    void beginFrame() override;
    void drawQuad(engine::Texture& texture, const engine::Quad& quad, engine::BlendMode blend) override;
    void fillCanvas(engine::RGBA colour) override;
    void endFrame() override;
    void prepare(engine::Texture& texture) override { deviceTexture(texture); }
    void forgetTexture(engine::Texture* texture, void* device) override;

private:
    struct Vertex {
        GLfloat x, y, u, v;
        GLubyte r, g, b, a;
    };

    GLuint deviceTexture(engine::Texture& texture);
    void addQuad(GLuint texture, const engine::Vec2 corners[4], float u0, float v0, float u1, float v1,
                 engine::RGBA colour, engine::BlendMode blend);
    void flush();

    GLuint program_ = 0;
    GLint positionAttribute_ = -1, pictureAttribute_ = -1, colourAttribute_ = -1;
    GLuint white_ = 0;
    std::set<engine::Texture*> uploaded_;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> indices_;
    GLuint runTexture_ = 0;
    engine::BlendMode runBlend_ = engine::BlendMode::Alpha;
    int width_ = 960, height_ = 640;
};
