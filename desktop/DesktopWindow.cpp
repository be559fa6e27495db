/*
 * Opens the desktop window with its SDL renderer and keeps the view's frame size in step with it.
 * Creation falls back twice, from an OpenGL window to a plain one and from an accelerated renderer
 * to a software one, and fails only when no renderer results. The size reaches the view through
 * updateFrameSize, which open and toggleFullscreen both call last, and windowToView depends on it.
 */
#include "DesktopWindow.h"

#include "engine/Log.h"

#include <SDL.h>

using namespace engine;

DesktopWindow* DesktopWindow::open(const std::string& title, int width, int height, bool fullscreen,
                                   std::string& problem)
{
    // SDL reads these attributes when it creates an OpenGL window, so they have to be set before
    // SDL_CreateWindow.
    const GLContextAttrs attributes = GLView::getGLContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencilBits);

    // A window of 1.5 canvases where the screen has room for it.
    SDL_Rect usable{};
    if (width <= 0) {
        // A width of 0 or less discards the given height too. The larger size needs a usable area
        // of at least 1480 x 1040 on display 0; a 1366 x 768 screen gets 960 x 640, as does a
        // failed query.
        const bool roomy = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 1440 + 40 && usable.h >= 960 + 80;
        width = roomy ? 1440 : 960;
        height = roomy ? 960 : 640;
    }
    auto* view = new DesktopWindow(title);
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     flags | SDL_WINDOW_OPENGL);
    if (!view->window_) {
        view->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                         height, flags);
    }
    if (view->window_) {
        view->renderer_ = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!view->renderer_) {
            view->renderer_ = SDL_CreateRenderer(view->window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!view->renderer_) {
        // Also reached when no window was made, since renderer_ is then still null. The error text
        // is copied before release, as later SDL calls could replace it.
        problem = SDL_GetError();
        view->release();
        return nullptr;
    }
    // Looked up for each window: SDL lets go of the GL library with the
    // last window that used it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(view->renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
        view->finishGl_ = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    }
    SDL_SetWindowMinimumSize(view->window_, 320, 214);
    if (fullscreen) {
        view->toggleFullscreen();
    }
    view->updateFrameSize();
    return autoreleased(view);
}

DesktopWindow::~DesktopWindow()
{
    if (renderer_) {
        // The renderer draws into the window, so it goes first.
        SDL_DestroyRenderer(renderer_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
}

void DesktopWindow::toggleFullscreen()
{
    fullscreen_ = !fullscreen_;
    // The window is also given the screen's size itself: without a window
    // manager to obey the full-screen request, it would keep its old size.
    SDL_DisplayMode screen{};
    if (fullscreen_) {
        // The windowed size is saved before the window is resized below, or leaving full screen
        // would restore the screen's size.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &screen) == 0) {
            SDL_SetWindowPosition(window_, 0, 0);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_ && windowedWidth_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    updateFrameSize();
}

void DesktopWindow::finishDrawing()
{
    // SDL may still hold batched draw calls; unflushed, they would not be among the work glFinish
    // waits for.
    SDL_RenderFlush(renderer_);
    if (finishGl_) {
        finishGl_();
    }
}

void DesktopWindow::updateFrameSize()
{
    int width = 0, height = 0;
    // This size is in window coordinates, which can be fewer than the pixels on a high-DPI screen.
    SDL_GetWindowSize(window_, &width, &height);
    setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
}

Vec2 DesktopWindow::windowToView(float x, float y) const { return frameToView({x, y}); }
