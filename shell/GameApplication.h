#pragma once

#include "Story.h"

#include "engine/Application.h"
#include "engine/Layer.h"

#include <functional>

// The game's entry into the engine: the drawing surface, the 960 x 640
// canvas at 60 frames a second, the first scene, and the frame loop and
// every sound stopping and starting again with the background. It tells the
// scenes the story they follow.
class GameApplication : public engine::Application {
public:
    using FirstScene = std::function<engine::Scene*()>;
    // The story's title screen comes first; headless runs may name another scene.
    explicit GameApplication(const Story& story);
    GameApplication(const Story& story, FirstScene firstScene);

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    FirstScene firstScene_;
};
