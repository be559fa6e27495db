#pragma once

#include "ActionManager.h"
#include "EventDispatcher.h"
#include "GLView.h"
#include "Geometry.h"
#include "Layer.h"
#include "ParticleSystem.h"
#include "RefPtr.h"
#include "Scheduler.h"
#include "SpriteFrameCache.h"
#include "TextureCache.h"
#include "Touch.h"

#include <cstdint>
#include <map>
#include <memory>

namespace engine {

class Renderer;

// The engine draws in 2D, with the one projection there is.
enum class Projection { TwoD };

// Runs one scene at a time, frame by frame, at a fixed step.
//
// A frame: a replacement asked for earlier takes effect; then, unless
// paused, the per-frame updates, the timers and the actions; then the fade
// (if one runs) moves on; last, the objects handed to the pool are released.
// A replacement asked for during a frame waits for the next one; when
// several are asked for, the last wins and the others are destroyed. A
// replaced scene stops at once and is destroyed with everything it owns
// (directly, or when its fade ends), never to run again. While a fade runs,
// input is off.
class Director {
public:
    static Director* getInstance();
    static Director* getInstanceIfAny();
    // Destroys the director with every scene, cache and timer it holds.
    static void destroyInstance();

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Through black: the old scene fades out in the first half, the new one in.
    void replaceSceneWithFade(Scene* scene, float seconds);
    Scene* getRunningScene() const { return running_.get(); }
    bool isInTransition() const { return static_cast<bool>(outgoing_); }

    // Freezes timers and actions; touches still arrive.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // The frame loop itself: background and foreground.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    // The launch states the projection it draws with; there is no other.
    void setProjection(Projection) {}
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* getOpenGLView() const { return view_.get(); }
    Size getVisibleSize() const;
    // A view location (origin top-left) in canvas coordinates (origin bottom-left).
    Vec2 convertToGL(Vec2 viewPoint) const;

    // One frame, if the loop runs. Counts frames from the first scene on.
    void mainLoop();
    std::int64_t getFrame() const { return frame_; }
    // Draws the running scene (and the fade) between the renderer's
    // beginFrame and endFrame, which the caller makes.
    void drawScene(Renderer& renderer);

    // Input from the platform, in view locations. Dropped during a fade.
    void touchBegan(int id, Vec2 viewPoint);
    void touchMoved(int id, Vec2 viewPoint);
    void touchEnded(int id, Vec2 viewPoint);
    void touchCancelled(int id);
    void keyReleased(KeyCode key);
    // How many fingers are down on the screen now.
    std::size_t fingersOnScreen() const { return touches_.size(); }

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    EventDispatcher* getEventDispatcher() { return &eventDispatcher_; }
    TextureCache* getTextureCache() { return &textureCache_; }
    SpriteFrameCache* getSpriteFrameCache() { return &spriteFrameCache_; }
    ParticleFileCache* getParticleFileCache() { return &particleFiles_; }

private:
    Director();
    ~Director();
    void request(Scene* scene, float fadeSeconds);
    void applyPendingScene();
    void enter(Scene* scene);
    void destroy(RefPtr<Scene>& scene);
    void advanceFade(double seconds);
    void finishFade();
    void purgeCaches();
    void prepareDecodedPictures(Renderer& renderer);

    Scheduler scheduler_;
    ActionManager actionManager_;
    EventDispatcher eventDispatcher_;
    TextureCache textureCache_;
    SpriteFrameCache spriteFrameCache_{textureCache_};
    ParticleFileCache particleFiles_;

    RefPtr<GLView> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    float pendingFade_ = 0;
    RefPtr<Scene> outgoing_;
    // Only compared with: the scenes running and drawn in the last frame.
    const Scene* lastRunning_ = nullptr;
    const Scene* lastDrawn_ = nullptr;
    double fadeElapsed_ = 0;
    double fadeLength_ = 0;

    std::map<int, RefPtr<Touch>> touches_;
    double interval_ = 1.0 / 60;
    std::int64_t frame_ = 0;
    bool stepping_ = false;
    // A scene built behind a fade has its pictures decoded from the end of
    // this frame's step on; 0: from the end of every step.
    std::int64_t decodeFrom_ = 0;
    bool paused_ = false;
    bool animating_ = true;
};

} // namespace engine
