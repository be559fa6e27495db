/*
 * Makes the game's view, through the installed factory if there is one and as a plain view
 * otherwise, and stretches frame pixels onto the design canvas.
 */
#include "GLView.h"

namespace engine {

namespace {
std::function<GLView*(const std::string&)>& factory()
{
    static std::function<GLView*(const std::string&)> make;
    return make;
}
GLContextAttrs contextAttributes;

class PlainView : public GLView {
public:
    explicit PlainView(const std::string& title) : GLView(title) {}
};
} // namespace

GLView* GLView::create(const std::string& title)
{
    if (factory()) {
        return factory()(title);
    }
    return autoreleased(new PlainView(title));
}

void GLView::setFactory(std::function<GLView*(const std::string&)> make) { factory() = std::move(make); }

void GLView::setGLContextAttrs(const GLContextAttrs& attributes) { contextAttributes = attributes; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttributes; }

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy) { design_ = Size(width, height); }

Vec2 GLView::frameToView(Vec2 framePoint) const
{
    // A frame with no area would mean a division by zero, so the point goes back unscaled.
    if (frame_.width <= 0 || frame_.height <= 0) {
        return framePoint;
    }
    // Each axis has its own scale: with a 960 x 640 canvas in a 1920 x 640 frame, pixel (960, 320)
    // becomes (480, 320).
    return {framePoint.x * design_.width / frame_.width, framePoint.y * design_.height / frame_.height};
}

} // namespace engine
