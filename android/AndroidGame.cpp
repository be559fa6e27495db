/*
 * Passes the activity's surface, frame, touch and key calls on to the engine's Director and
 * Application. The flag launched_ gates them: until surfaceCreated() has launched the game the
 * other calls do nothing, and destroy() lowers the flag again. Surface calls size the view and the
 * renderer; a frame call advances the frame loop, then draws through that renderer.
 */
#include "AndroidGame.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/MixerAudio.h"

using namespace engine;

namespace {

// The activity's surface: it exists before the game is launched, so the
// launch makes no view of its own.
class SurfaceView : public GLView {
public:
    SurfaceView() : GLView("Tumbledale") {}
};

constexpr int kMostTouchIds = 10;

// All four touch calls ask this, so a pointer such as id 10 is dropped from its beginning to its
// end and the game never sees half a touch.
bool reachesTheGame(int id) { return id >= 0 && id < kMostTouchIds; }

Vec2 viewPoint(float x, float y)
{
    return Director::getInstance()->getOpenGLView()->frameToView(Vec2(x, y));
}

} // namespace

AndroidGame& AndroidGame::instance()
{
    static AndroidGame game;
    return game;
}

// The Director must already have a view, as that is sized first. With madeAgain false an existing
// renderer and its textures stay, and only the size changes.
void AndroidGame::useSurface(int width, int height, bool madeAgain)
{
    Director::getInstance()->getOpenGLView()->setFrameSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // Textures belong to the GL context they were made in: a new surface
    // makes them again as they are drawn.
    if (madeAgain || !renderer_) {
        // The old renderer goes before the new one is made. Each GL context numbers its own
        // objects, so a destructor run later could delete names just given to the new renderer.
        renderer_.reset();
        renderer_ = std::make_unique<SurfaceRenderer>();
    }
    renderer_->setSurfaceSize(width, height);
}

void AndroidGame::surfaceCreated(int width, int height)
{
    if (launched_) {
        useSurface(width, height, true);
        return;
    }
    Application* application = Application::getInstance();
    if (!application) {
        log("a surface before nativeInit: there is no game to launch yet");
        return;
    }
    Director::getInstance()->setOpenGLView(autoreleased(new SurfaceView()));
    useSurface(width, height, true);
    std::string problem;
    if (auto audio = MixerAudio::open(problem)) {
        AudioEngine::setBackend(std::move(audio));
    } else {
        log("no sound: %s", problem.c_str());
    }
    // A launch that answers false leaves the gate closed, and the next surfaceCreated() tries
    // again.
    launched_ = application->applicationDidFinishLaunching();
    paused_ = false;
    lastFrame_.reset();
    frames_.restart();
}

void AndroidGame::surfaceChanged(int width, int height)
{
    if (launched_) {
        useSurface(width, height, false);
    }
}

void AndroidGame::drawFrame(std::int64_t frameTimeNanos)
{
    if (!launched_ || paused_) {
        return;
    }
    // Nanoseconds become seconds: frames at 1,000,000,000 and 1,016,000,000 advance the loop by
    // 0.016. The first frame after a launch or resume, or one whose time is not later, advances
    // nothing but is still drawn.
    if (lastFrame_ && frameTimeNanos > *lastFrame_) {
        frames_.advance(static_cast<double>(frameTimeNanos - *lastFrame_) / 1e9);
    }
    lastFrame_ = frameTimeNanos;
    renderer_->beginFrame();
    Director::getInstance()->drawScene(*renderer_);
    renderer_->endFrame();
}

void AndroidGame::touchBegan(int id, float x, float y)
{
    if (launched_ && reachesTheGame(id)) {
        Director::getInstance()->touchBegan(id, viewPoint(x, y));
    }
}

void AndroidGame::touchMoved(int id, float x, float y)
{
    if (launched_ && reachesTheGame(id)) {
        Director::getInstance()->touchMoved(id, viewPoint(x, y));
    }
}

void AndroidGame::touchEnded(int id, float x, float y)
{
    if (launched_ && reachesTheGame(id)) {
        Director::getInstance()->touchEnded(id, viewPoint(x, y));
    }
}

void AndroidGame::touchCancelled(int id)
{
    if (launched_ && reachesTheGame(id)) {
        Director::getInstance()->touchCancelled(id);
    }
}

void AndroidGame::backKey()
{
    if (launched_) {
        Director::getInstance()->keyReleased(KeyCode::Back);
    }
}

void AndroidGame::pause()
{
    if (launched_ && !paused_) {
        paused_ = true;
        Application::getInstance()->applicationDidEnterBackground();
    }
}

void AndroidGame::resume()
{
    if (launched_ && paused_) {
        paused_ = false;
        // The time away is not played: the next frame only starts the clock.
        lastFrame_.reset();
        frames_.restart();
        Application::getInstance()->applicationWillEnterForeground();
    }
}

void AndroidGame::destroy()
{
    if (!launched_) {
        return;
    }
    launched_ = false;
    paused_ = false;
    // Before the Director goes, because the renderer's destructor still reaches the textures it
    // uploaded through plain pointers.
    renderer_.reset();
    Director::destroyInstance();
    AudioEngine::setBackend(nullptr);
}
