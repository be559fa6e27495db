#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

// A child who waits is shown what to touch next. After six seconds with no
// finger on the screen while the level waits for one, a pointing hand
// pulses with its fingertip on the piece or button and follows it as it
// moves; the next touch anywhere hides it, and six more idle seconds bring
// it back. While the level plays by itself there is nothing to point at,
// and the six seconds start again once it waits.
//
// The hand is one sprite over everything else of the scene, made the first
// time it shows: until then, and always with hints switched off, the scene
// holds exactly what it would without it.
class WaitingHint {
public:
    static constexpr double kIdleSeconds = 6;
    static constexpr const char* kHandPicture = "Spa Scene/hand.png";
    static constexpr int kZ = 1000;

    // Whether hands show at all: switched on where a child plays, off in
    // headless runs unless their script asks for them.
    static void switchOn(bool on);
    static bool isOn();

    // One frame of `seconds`: `target` is what the level waits for the
    // child to touch (none while it plays by itself).
    void step(engine::Node* layer, double seconds, const engine::Node* target, bool fingerOnScreen);

private:
    void pointAt(engine::Node* layer, const engine::Node* target);
    void hide();

    engine::Sprite* hand_ = nullptr;
    double idleSeconds_ = 0;
};
