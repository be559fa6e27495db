#pragma once

#include "FrameValues.h"
#include "WaitingHint.h"

#include "engine/Action.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <string>
#include <vector>

// The shape every screen of the game shares: the start of its build (banner,
// visible size, touch listener, back key), the next and back buttons with
// their hand-over along the scene chain, the celebration, and small helpers
// for frame animations, picture swaps, sounds and host calls. Each scene
// derives from `Activity<TheScene>` and adds only its own content.
class ActivityScene : public engine::Layer {
public:
    static constexpr const char* kTapSound = "sounds/button_tap_new.mp3";
    static constexpr const char* kSparkleSound = "sounds/sparkle.wav";

    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event) { return true; }
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event) {}
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event) {}
    // A cancelled touch runs none of a scene's end-of-touch rules: a held
    // tool stays held and nothing is put back.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event) {}
    // The back key asks the host for its exit dialogue; other keys do nothing.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // The call-back of both buttons.
    virtual void menuNextBack(engine::Ref* sender);

    // Leaving stops the looping effects this scene started and left playing.
    void onExit() override;
    // Whether the level is done as far as the child can see: its next
    // button shows.
    bool nextShown() const { return nextButton && nextButton->isVisible(); }
    ~ActivityScene() override;

    // The building blocks of a scene, public for the parts that several
    // scenes share (the school bus, the bathroom child).

    // A picture, or a frame of a sheet (loaded just before its first frame
    // is used), placed in its parent's space and added at z.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& image, int z, engine::Vec2 position);
    static engine::Sprite* addSheetSprite(engine::Node* parent, const std::string& sheet, const std::string& frame,
                                          int z, engine::Vec2 position);
    // The node's box in canvas coordinates.
    static engine::Rect canvasBox(const engine::Node* node);
    // A tree, placed by the foot of its trunk.
    static engine::Sprite* addTree(engine::Node* parent, const std::string& image, int z, engine::Vec2 foot);
    // Plays the sheet frames format(1) .. format(count) once, `delay` seconds each.
    static engine::Action* animation(const char* format, int count, float delay);

    // What a pulsing tool does while it waits to be used: repeat forever
    // (scale in 0.5 s to 1.1, then in 0.5 s to 0.9).
    static engine::Action* pulsing();
    // What a tree, a nodding head or a swinging tail does: repeat forever
    // (rotate in `seconds` to `degrees`, then in `seconds` to -`degrees`).
    static engine::Action* swaying(float degrees, float seconds);
    // The action after a wait.
    static engine::Action* after(float seconds, engine::Action* action);
    // What a pointing arrow does while it waits: repeat forever (scale in
    // 0.5 s to 0.8 wide at full height, then in 0.5 s to full width at 0.8 high).
    static engine::Action* pointing();
    // What closed eyes over open ones do: repeat forever (fade out in 0.1 s,
    // wait 5 s, fade in in 0.1 s, wait 0.7 s): open for 5 s, closed for 0.7 s.
    static engine::Action* blinking();
    // What a cloud does: repeat forever (move in `seconds` to `there`, then
    // in `secondsBack` to `back`).
    static engine::Action* drifting(float seconds, engine::Vec2 there, float secondsBack, engine::Vec2 back);

protected:
    // The first steps of every `init`: the base layer, the banner call,
    // `visibleSize`, the touch listener and (but for the loading screen) the
    // keypad. False only when the base layer cannot be made.
    bool initFrame();
    const FrameValues& frame() const;

    // The next button (hidden until the level is done) and the back button.
    void createNextBackMenu();
    // What the open step waits for the child to touch: the piece to take,
    // the button to press; none while the level plays by itself. A child
    // who waits is shown it, and next instead once next shows.
    virtual const engine::Node* hintTarget() { return nullptr; }

    // What a press of next does once it is shown: the chain's next scene.
    virtual void leaveForward();
    void leaveBack();

    // The stopped star burst, restarted at each success.
    void createParticles();
    // The firework that runs unseen until a success shows it.
    void createHiddenFirework();
    // A success: the celebration starts again, with its sound.
    void celebrate(const char* sound = kSparkleSound);

    // Gives the sprite the picture at `path`, at the picture's size.
    void changetexture(engine::Sprite* sprite, const std::string& path);

    // A looping effect ends with the scene that started it, unless that
    // scene stops it first.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned id);
    void playTapSound() { playEffect(kTapSound); }
    // A loop that plays on in the scenes that follow. While one of this path
    // still plays from an earlier scene, that one is kept and its id given:
    // coming back never stacks a second copy on the first.
    unsigned playLoopThatCarriesOn(const std::string& path);
    // Where the trip starts again (the title screen, the map), the loops
    // that carried on end: the camp's crackle is not heard over the map.
    static void endLoopsThatCarriedOn();

    void showAddBanner();
    void hideAddBanner();
    void openURL(const std::string& address);

    // Where the finger is, in canvas coordinates.
    static engine::Vec2 touchLocation(const engine::Touch* touch);
    // Whether the box of `sprite`, in its parent's space, holds the canvas point.
    static bool hit(const engine::Node* sprite, engine::Vec2 canvasPoint);
    // Whether a finger going down at the canvas point takes the piece: its
    // box, grown about its centre to at least kGrabArea points each way,
    // holds the point. Small fingers miss small pieces.
    static bool hitToTake(const engine::Node* piece, engine::Vec2 canvasPoint);
    static constexpr float kGrabArea = 90;
    // A held tool sits under the finger, in its parent's space, but all of
    // it stays where the child can see and touch it, to be taken again: on
    // the canvas, and below the banner's strip while the banner shows. A
    // tool larger than that covers all of it.
    static void followFinger(engine::Node* tool, engine::Vec2 canvasPoint);
    // The same for a tool of which only its `grip`, a part of its picture
    // in its own points, must stay within reach.
    static void followFinger(engine::Node* tool, engine::Vec2 canvasPoint, engine::Rect grip);
    static bool boxesOverlap(const engine::Node* a, const engine::Node* b);
    // A child's position in canvas coordinates.
    static engine::Vec2 worldPosition(const engine::Node* child);
    // Rubbing changes opacity in steps and stops at either end: it never
    // wraps round from clear to full or back.
    static void changeOpacity(engine::Node* node, int change);

    engine::Size visibleSize;
    engine::MenuItemImage* nextButton = nullptr;
    engine::MenuItemImage* backButton = nullptr;
    engine::ParticleSystem* starBurst = nullptr;

private:
    void stopLoopsStarted();
    void watchForAWaitingChild();
    void prepareWhereTheButtonsLead();

    std::vector<unsigned> loopsStarted_;
    WaitingHint waitingHint_;
};

// Two-step creation: `create` makes the layer and runs its `init`;
// `createScene` wraps a new one in a fresh scene.
template <class TheScene>
class Activity : public ActivityScene {
public:
    static TheScene* create()
    {
        auto* layer = new TheScene();
        if (!layer->init()) {
            layer->release();
            return nullptr;
        }
        return engine::autoreleased(layer);
    }

    static engine::Scene* createScene()
    {
        engine::Scene* scene = engine::Scene::create();
        if (TheScene* layer = create()) {
            scene->addChild(layer);
        }
        return scene;
    }
};
