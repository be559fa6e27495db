#pragma once

#include "engine/Image.h"

#include <EGL/egl.h>

#include <string>

// What an activity's GL thread has: a GL ES 2 context made current on it,
// drawing into a surface of its own (here a buffer in memory, through the
// GL driver's own display with no screen).
class SurfaceContext {
public:
    SurfaceContext(int width, int height);
    ~SurfaceContext();
    SurfaceContext(const SurfaceContext&) = delete;
    SurfaceContext& operator=(const SurfaceContext&) = delete;

    // Empty when the context is current; otherwise why not.
    const std::string& problem() const { return problem_; }
    // What was drawn, rows from the top.
    engine::Image read() const;

private:
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    int width_, height_;
    std::string problem_;
};
