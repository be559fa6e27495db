#pragma once

#include "engine/GLView.h"

#include <string>

struct SDL_Window;
struct SDL_Renderer;

// The game's view on the desktop: a resizable window over which the
// 960 x 640 canvas is stretched.
class DesktopWindow : public engine::GLView {
public:
    // Nothing when no window can be opened; `problem` then says why.
    // A width of 0 picks a size that suits the screen.
    static DesktopWindow* open(const std::string& title, int width, int height, bool fullscreen, std::string& problem);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    void toggleFullscreen();
    // Hands the frame drawn so far to the GL driver and waits until it is
    // drawn, so that presenting it then only shows it.
    void finishDrawing();
    // Reads the window's size again, after a resize.
    void updateFrameSize();
    // A point of the window (in its own coordinates, origin top-left) as a view location.
    engine::Vec2 windowToView(float x, float y) const;

private:
    explicit DesktopWindow(const std::string& title) : GLView(title) {}
    ~DesktopWindow() override;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    // The GL driver's glFinish, when the renderer draws through GL.
    void (*finishGl_)() = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0;
    int windowedHeight_ = 0;
};
