/*
 * Owns the scenes and drives them: the step of each frame, the change of scenes, the drawing and
 * the passing on of input. A scene asked for waits in pending_ until applyPendingScene makes it
 * running_ at the start of a later mainLoop. With a fade, the scene it replaces is kept in
 * outgoing_ until finishFade destroys it. A set outgoing_ is what marks a fade, for the drawing
 * and the input alike.
 */
#include "Director.h"

#include "Renderer.h"
#include "Trace.h"

#include <algorithm>

namespace engine {

namespace {
Director* instance = nullptr;
}

Director* Director::getInstance()
{
    if (!instance) {
        instance = new Director();
    }
    return instance;
}

// Creates nothing, unlike getInstance: null before the first use and after destroyInstance.
Director* Director::getInstanceIfAny() { return instance; }

void Director::destroyInstance()
{
    // The pointer is cleared only after the delete, so scenes being torn down still reach this
    // director and do not create a second one.
    delete instance;
    instance = nullptr;
}

Director::Director() = default;

Director::~Director()
{
    // Scenes first, while the managers they unregister from still exist.
    AutoreleasePool::shared().drain();
    destroy(pending_);
    destroy(outgoing_);
    destroy(running_);
    touches_.clear();
    // Releases what the scenes handed to the pool while they were torn down, before the members
    // go.
    AutoreleasePool::shared().drain();
}

Size Director::getVisibleSize() const
{
    return view_ ? view_->getDesignResolutionSize() : Size(960, 640);
}

// Flips the y axis: at a height of 640, a view y of 100 becomes 540.
Vec2 Director::convertToGL(Vec2 viewPoint) const { return {viewPoint.x, getVisibleSize().height - viewPoint.y}; }

void Director::runWithScene(Scene* scene)
{
    // Only the first scene is entered at once; with one running, this is an ordinary replacement.
    if (running_) {
        replaceScene(scene);
        return;
    }
    trace::emit("replace", {{"scene", scene->name()}, {"transition", std::string("none")}, {"seconds", 0.0}});
    textureCache_.decodeAskedPictures();
    enter(scene);
    purgeCaches();
}

void Director::replaceScene(Scene* scene) { request(scene, 0); }

void Director::replaceSceneWithFade(Scene* scene, float seconds) { request(scene, seconds > 0 ? seconds : 0); }

void Director::request(Scene* scene, float fadeSeconds)
{
    if (!scene) {
        return;
    }
    trace::emit("replace", {{"scene", scene->name()},
                            {"transition", std::string(fadeSeconds > 0 ? "fade" : "none")},
                            {"seconds", static_cast<double>(fadeSeconds)}});
    // An earlier request still waiting is destroyed without having been entered. pending_ holds
    // the new scene by then, so code run by that cleanup finds the new request in place.
    RefPtr<Scene> earlier = pending_;
    pending_ = scene;
    pendingFade_ = fadeSeconds;
    destroy(earlier);
    // A scene that runs at once is drawn in this frame: every thread decodes
    // its pictures now. Behind a fade, it is not shown for a while, and the
    // frame that built it has enough to do: its pictures wait for the next
    // frame, whose step ends after this frame has been drawn.
    if (fadeSeconds > 0) {
        // Asked for during the step of frame 10, decoding starts with frame 11. Asked for between
        // steps, the scene counts as built in frame 11, so decoding starts with frame 12.
        decodeFrom_ = frame_ + (stepping_ ? 1 : 2);
    } else {
        decodeFrom_ = 0;
        textureCache_.decodeAskedPictures();
    }
}

void Director::enter(Scene* scene)
{
    // Set before onEnter, so that code run there already finds this scene through getRunningScene.
    running_ = scene;
    scene->onEnter();
    trace::emit("running", {{"scene", scene->name()}});
}

void Director::destroy(RefPtr<Scene>& scene)
{
    if (!scene) {
        return;
    }
    // The director's pointer is emptied before onExit and cleanup run, so code called from them no
    // longer finds the dying scene there. The local reference keeps it alive until both are done.
    RefPtr<Scene> dying = std::move(scene);
    scene = RefPtr<Scene>();
    // False for a scene that was never entered, or that already left when its fade began; cleanup
    // is still due to both.
    if (dying->isRunning()) {
        dying->onExit();
    }
    dying->cleanup();
}

void Director::applyPendingScene()
{
    if (!pending_) {
        return;
    }
    // A replacement that comes due in the middle of a fade ends that fade at once, which frees
    // outgoing_ for the scene replaced now.
    if (outgoing_) {
        finishFade();
    }
    RefPtr<Scene> incoming = std::move(pending_);
    pending_ = RefPtr<Scene>();
    RefPtr<Scene> old = running_;
    if (pendingFade_ > 0 && old) {
        // The old scene stops here but stays alive, since drawScene still shows it in the first
        // half of the fade.
        old->onExit();
        outgoing_ = old;
        fadeElapsed_ = 0;
        fadeLength_ = pendingFade_;
        enter(incoming.get());
        return;
    }
    // Without this, running_ would keep the old scene alive past destroy, until the new one has
    // entered.
    running_ = RefPtr<Scene>();
    destroy(old);
    enter(incoming.get());
    // Comes after enter, so that what the new scene shares with the old one is already in use.
    purgeCaches();
}

void Director::advanceFade(double seconds)
{
    if (!outgoing_) {
        return;
    }
    fadeElapsed_ += seconds;
    // The small tolerance absorbs rounding: sixty steps of 1/60 may add up to just under 1 and
    // would otherwise cost an extra frame.
    if (fadeElapsed_ + 1e-6 >= fadeLength_) {
        finishFade();
    }
}

void Director::finishFade()
{
    destroy(outgoing_);
    fadeElapsed_ = fadeLength_ = 0;
    purgeCaches();
}

void Director::purgeCaches()
{
    // What the old scene made must be gone before its pictures can go.
    AutoreleasePool::shared().drain();
    spriteFrameCache_.purgeUnused();
    textureCache_.purgeUnused();
    particleFiles_.purgeUnused();
}

void Director::pause()
{
    if (paused_) {
        return;
    }
    paused_ = true;
    actionManager_.setPaused(true);
    trace::emit("director", {{"op", std::string("pause")}});
}

void Director::resume()
{
    if (!paused_) {
        return;
    }
    paused_ = false;
    actionManager_.setPaused(false);
    trace::emit("director", {{"op", std::string("resume")}});
}

void Director::stopAnimation()
{
    animating_ = false;
    trace::emit("director", {{"op", std::string("stopAnimation")}});
}

void Director::startAnimation()
{
    animating_ = true;
    trace::emit("director", {{"op", std::string("startAnimation")}});
}

void Director::mainLoop()
{
    // A stopped loop does not count frames either, and a pending scene goes on waiting.
    if (!animating_) {
        return;
    }
    ++frame_;
    stepping_ = true;
    applyPendingScene();
    if (!paused_) {
        scheduler_.update(interval_);
        actionManager_.update(interval_);
    }
    // Runs even when paused, so a fade still finishes and input comes back.
    advanceFade(interval_);
    if (frame_ >= decodeFrom_) {
        textureCache_.decodeAskedPictures();
    }
    textureCache_.frameEnded();
    stepping_ = false;
    AutoreleasePool::shared().drain();
}

void Director::prepareDecodedPictures(Renderer& renderer)
{
    // Some each frame, so that no frame takes them all: uploading costs
    // about half a millisecond a megabyte here. A frame takes a million
    // pixels, or one larger picture.
    constexpr long kPixelsAFrame = 1000 * 1000;
    long prepared = 0;
    for (Texture* texture : textureCache_.picturesDecoded()) {
        // Tested before each picture, so the last one may go over: two of 600,000 pixels both go,
        // a third waits for the next frame.
        if (prepared >= kPixelsAFrame) {
            return;
        }
        renderer.prepare(*texture);
        prepared += static_cast<long>(texture->width()) * texture->height();
    }
}

void Director::drawScene(Renderer& renderer)
{
    const bool firstHalf = outgoing_ && fadeElapsed_ < fadeLength_ / 2;
    Scene* shown = firstHalf ? outgoing_.get() : running_.get();
    if (shown) {
        shown->visit(renderer, AffineTransform::identity());
    }
    // Not in a frame that built a scene, started one or shows one for the
    // first time: that frame has enough to do.
    if (!pending_ && running_.get() == lastRunning_ && shown == lastDrawn_) {
        prepareDecodedPictures(renderer);
    }
    lastRunning_ = running_.get();
    lastDrawn_ = shown;
    if (outgoing_ && fadeLength_ > 0) {
        const double half = fadeLength_ / 2;
        // Rises to 1 at the middle, where the scenes change over, and falls again: in a fade of 1
        // second it is 0.5 at 0.25, 1 at 0.5 and 0.5 at 0.75.
        const double darkness = firstHalf ? fadeElapsed_ / half : 1 - (fadeElapsed_ - half) / half;
        renderer.fillCanvas({0, 0, 0, static_cast<std::uint8_t>(std::clamp(darkness, 0.0, 1.0) * 255)});
    }
}

void Director::touchBegan(int id, Vec2 viewPoint)
{
    // A touch that begins during a fade is not recorded, so its later moves and its end are
    // dropped too, even once the fade is over.
    if (outgoing_) {
        return;
    }
    RefPtr<Touch> touch(Touch::create(id, viewPoint));
    touches_[id] = touch;
    eventDispatcher_.touchBegan(running_.get(), touch.get());
}

void Director::touchMoved(int id, Vec2 viewPoint)
{
    auto found = touches_.find(id);
    if (outgoing_ || found == touches_.end()) {
        return;
    }
    // An own reference keeps the touch alive should a listener's call-back lead to its removal
    // from touches_.
    RefPtr<Touch> touch = found->second;
    touch->moveTo(viewPoint);
    eventDispatcher_.touchMoved(touch.get());
}

void Director::touchEnded(int id, Vec2 viewPoint)
{
    auto found = touches_.find(id);
    if (found == touches_.end()) {
        return;
    }
    RefPtr<Touch> touch = found->second;
    // Erased before the fade is looked at, so a finger lifted during a fade leaves no entry
    // behind.
    touches_.erase(found);
    if (outgoing_) {
        return;
    }
    touch->moveTo(viewPoint);
    eventDispatcher_.touchEnded(touch.get());
}

void Director::touchCancelled(int id)
{
    auto found = touches_.find(id);
    if (found == touches_.end()) {
        return;
    }
    RefPtr<Touch> touch = found->second;
    touches_.erase(found);
    if (!outgoing_) {
        eventDispatcher_.touchCancelled(touch.get());
    }
}

void Director::keyReleased(KeyCode key)
{
    if (!outgoing_) {
        eventDispatcher_.keyReleased(key);
    }
}

} // namespace engine
