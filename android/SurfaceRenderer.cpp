/*
 * Draws textured quads with OpenGL ES, gathering successive ones that share a texture and a blend
 * mode into a run for a single draw call. Between beginFrame() and endFrame(), drawQuad() and
 * fillCanvas() add to the run; a change of texture or blend, or a full run, flushes it, so quads
 * are drawn in the order given. Textures are uploaded when first drawn and remembered in uploaded_
 * until forgotten or until the renderer goes. The GL context that the renderer was made in must be
 * current throughout.
 */
#include "SurfaceRenderer.h"

#include "engine/Log.h"
#include "engine/Texture.h"

#include <cstdint>

using namespace engine;

namespace {

// Canvas points to clip space: the canvas's origin is bottom-left, as GL's.
constexpr const char* kVertexShader = R"(
attribute vec2 position;
attribute vec2 picture;
attribute vec4 colour;
varying vec2 at;
varying vec4 tint;
void main() {
    gl_Position = vec4(position.x / 480.0 - 1.0, position.y / 320.0 - 1.0, 0.0, 1.0);
    at = picture;
    tint = colour;
})";

// The texel times the quad's colour: with the white texture of one pixel, the colour alone is
// left, which is how fillCanvas() paints.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D pixels;
varying vec2 at;
varying vec4 tint;
void main() {
    gl_FragColor = texture2D(pixels, at) * tint;
})";

// A run holds at most this many quads: their indices are 16-bit.
constexpr std::size_t kMostVertices = 65536 - 4;

GLuint compile(GLenum kind, const char* source)
{
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        // Zero-filled, so it is a proper string even if GL writes nothing into it.
        char problem[512] = {};
        glGetShaderInfoLog(shader, sizeof problem, nullptr, problem);
        log("cannot compile the surface's shader: %s", problem);
    }
    return shader;
}

// The pixels are packed RGBA, four bytes each. Linear filtering without mipmaps and clamped edges
// are needed: GL's default filter expects mipmaps, and ES 2 samples sizes that are not powers of
// two only with both settings.
GLuint makeTexture(int width, int height, const void* pixels)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

// The pointer carries the texture's number and is never followed. GL hands out no texture named 0,
// so null can mean not uploaded.
void* asDevice(GLuint texture) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture)); }

GLuint fromDevice(void* device) { return static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(device)); }

} // namespace

SurfaceRenderer::SurfaceRenderer()
{
    program_ = glCreateProgram();
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // An attached shader is only marked for deletion here; it goes with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    // Locations are settled by linking, so they are asked for afterwards.
    positionAttribute_ = glGetAttribLocation(program_, "position");
    pictureAttribute_ = glGetAttribLocation(program_, "picture");
    colourAttribute_ = glGetAttribLocation(program_, "colour");
    const GLubyte white[4] = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white);
}

SurfaceRenderer::~SurfaceRenderer()
{
    for (Texture* texture : uploaded_) {
        const GLuint device = fromDevice(texture->deviceTexture(this));
        glDeleteTextures(1, &device);
        // Without this the texture would keep a name that no longer exists; detached, it is
        // uploaded afresh by the next renderer that draws it.
        texture->detachDeviceTexture();
    }
    glDeleteTextures(1, &white_);
    glDeleteProgram(program_);
}

// Makes no GL call: the size takes effect at the viewport of the next beginFrame().
void SurfaceRenderer::setSurfaceSize(int width, int height)
{
    width_ = width;
    height_ = height;
}

void SurfaceRenderer::beginFrame()
{
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
}

// Returns 0 when the texture has no pixels to upload, and drawQuad() then skips the quad.
GLuint SurfaceRenderer::deviceTexture(Texture& texture)
{
    if (void* device = texture.deviceTexture(this)) {
        return fromDevice(device);
    }
    if (texture.isEmpty()) {
        return 0;
    }
    const Image& image = texture.image();
    if (image.pixels.empty()) {
        return 0;
    }
    // This binds the new texture while a run with another may still be waiting; flush() binds the
    // run's own before it draws.
    const GLuint device = makeTexture(image.width, image.height, image.pixels.data());
    uploaded_.insert(&texture);
    texture.setDeviceTexture(this, asDevice(device));
    return device;
}

void SurfaceRenderer::drawQuad(Texture& texture, const Quad& quad, BlendMode blend)
{
    if (quad.colour.a == 0) {
        return;
    }
    const GLuint device = deviceTexture(texture);
    if (device == 0) {
        return;
    }
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    const Rect& source = quad.source;
    // Source units become fractions of the texture: in one 256 wide, a source starting at 64 and
    // 128 wide runs from 0.25 to 0.75.
    addQuad(device, quad.corners, source.getMinX() / width, source.getMinY() / height,
            (source.getMinX() + source.size.width) / width, (source.getMinY() + source.size.height) / height, quad.colour,
            blend);
}

void SurfaceRenderer::fillCanvas(RGBA colour)
{
    // The corners go bottom-left, bottom-right, top-left, top-right, the order addQuad() expects.
    // The vertex shader's 480 and 320 are half this canvas, taking (0, 0) to -1, -1 and (960, 640)
    // to 1, 1, so the numbers must change together.
    const Vec2 corners[4] = {{0, 0}, {960, 0}, {0, 640}, {960, 640}};
    addQuad(white_, corners, 0, 0, 1, 1, colour, BlendMode::Alpha);
}

// The picture's rows run from its top: the corners at the bottom take the
// bottom of the source.
void SurfaceRenderer::addQuad(GLuint texture, const Vec2 corners[4], float u0, float v0, float u1, float v1,
                              RGBA colour, BlendMode blend)
{
    // Indices must fit 16 bits: with 65528 vertices held, a quad takes 65528 to 65531, and the
    // next one starts a new run.
    if (texture != runTexture_ || blend != runBlend_ || vertices_.size() >= kMostVertices) {
        flush();
        runTexture_ = texture;
        runBlend_ = blend;
    }
    // Read after the flush, which empties the vertices and makes this 0.
    const auto first = static_cast<GLushort>(vertices_.size());
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        vertices_.push_back({corners[i].x, corners[i].y, us[i], vs[i], colour.r, colour.g, colour.b, colour.a});
    }
    // Two triangles share the diagonal between corners 1 and 2: a quad starting at 8 gives 8, 9,
    // 10 and 9, 11, 10.
    for (const int corner : {0, 1, 2, 1, 3, 2}) {
        indices_.push_back(static_cast<GLushort>(first + corner));
    }
}

void SurfaceRenderer::endFrame() { flush(); }

void SurfaceRenderer::flush()
{
    // An empty run must stop here, since the code below takes the address of the first vertex.
    if (indices_.empty()) {
        return;
    }
    if (runBlend_ == BlendMode::Opaque) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Additive adds the source, weighted by its alpha, to what is there; otherwise what is
        // there is first scaled by one minus that alpha.
        glBlendFunc(GL_SRC_ALPHA, runBlend_ == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    glBindTexture(GL_TEXTURE_2D, runTexture_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(pictureAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(colourAttribute_));
    // These pointers lead into vertices_ itself and are read at the draw call, so the vector must
    // not change before then. The colour bytes are normalised: 255 arrives in the shader as 1.0.
    glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE, stride, &vertices_[0].x);
    glVertexAttribPointer(static_cast<GLuint>(pictureAttribute_), 2, GL_FLOAT, GL_FALSE, stride, &vertices_[0].u);
    glVertexAttribPointer(static_cast<GLuint>(colourAttribute_), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &vertices_[0].r);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    vertices_.clear();
    indices_.clear();
}

void SurfaceRenderer::forgetTexture(Texture* texture, void* device)
{
    const GLuint gone = fromDevice(device);
    glDeleteTextures(1, &gone);
    // Without this the destructor would later follow a pointer to a texture that may be gone.
    uploaded_.erase(texture);
}
