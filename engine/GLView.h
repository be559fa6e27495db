#pragma once

#include "Geometry.h"
#include "Ref.h"

#include <functional>
#include <string>

namespace engine {

// Bits per channel of the drawing surface, asked for before it is made.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
};

// How the design canvas meets the frame. There is one way: the canvas is
// stretched over the whole frame in both axes (`frameToView`).
enum class ResolutionPolicy {
    ExactFit,
};

// The surface the game is shown on: a window on the desktop, the
// activity's view on a phone, nothing at all headless. It maps the frame's
// pixels onto the design canvas.
class GLView : public Ref {
public:
    // Made by the platform's factory (a window on the desktop); without one,
    // a view of its own with a 960 x 640 frame.
    static GLView* create(const std::string& title);
    static void setFactory(std::function<GLView*(const std::string& title)> factory);
    static void setGLContextAttrs(const GLContextAttrs& attributes);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    void setFrameSize(Size frame) { frame_ = frame; }
    Size getFrameSize() const { return frame_; }
    // A frame pixel (origin top-left) as a view location in canvas points (origin top-left).
    Vec2 frameToView(Vec2 framePoint) const;

protected:
    explicit GLView(std::string title) : title_(std::move(title)) {}

private:
    std::string title_;
    Size design_{960, 640};
    Size frame_{960, 640};
};

} // namespace engine
