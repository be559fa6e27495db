#pragma once

namespace engine {

// The game's entry points, called by the platform: before the drawing
// surface exists, once the engine is ready, and when the application goes
// to the background and comes back.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
