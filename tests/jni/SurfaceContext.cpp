/*
 * Sets up an EGL display, a buffer surface and a GL ES 2 context without a window, and reads the
 * drawn picture back. The constructor works step by step and stops at the first failure with a
 * text in problem_, so a caller has to find problem() empty before drawing. The handles start as
 * EGL's "none" values, which tells the destructor how far the constructor came. read() needs the
 * context to be current on the calling thread.
 */
#include "SurfaceContext.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>

SurfaceContext::SurfaceContext(int width, int height) : width_(width), height_(height)
{
    // This is an extension function, so it is looked up at run time; when it is null, display_
    // stays EGL_NO_DISPLAY and the next check reports it.
    auto platformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (platformDisplay) {
        display_ = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        problem_ = "no EGL display";
        return;
    }
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display_, wanted, &config, 1, &found) || found == 0) {
        problem_ = "no EGL configuration for GL ES 2 into a buffer";
        return;
    }
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, size);
    // eglCreateContext makes a context for whichever API is bound at that moment, so this has to
    // come before it.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display_, surface_, surface_, context_)) {
        problem_ = "cannot make a GL ES 2 context current";
    }
}

SurfaceContext::~SurfaceContext()
{
    if (display_ == EGL_NO_DISPLAY) {
        return;
    }
    // EGL puts off destroying a context or surface that is still current, so both are released
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) {
        eglDestroyContext(display_, context_);
    }
    if (surface_ != EGL_NO_SURFACE) {
        eglDestroySurface(display_, surface_);
    }
    eglTerminate(display_);
}

engine::Image SurfaceContext::read() const
{
    engine::Image image;
    image.width = width_;
    image.height = height_;
    image.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL's rows run from the bottom.
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Row y changes places with row height - 1 - y. For 1080 rows that is 540 swaps, from 0 with
    // 1079 to 539 with 540; an odd height leaves the middle row where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * row));
    }
    return image;
}
