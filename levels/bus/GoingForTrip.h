#pragma once

#include "SchoolBus.h"

#include "shell/ActivityScene.h"

#include <array>
#include <cstdint>

// Level 6, the boarding. The child watches: the teacher waves and calls the
// four kids one by one; each answers, walks to the bus, turns its back,
// walks in through the opening doors growing smaller, and sits at a window
// with a sparkle. Then the teacher boards, the doors close, the engine
// starts and the bus drives off; next leads on to the road. Touches change
// nothing here but the next and back buttons.
class GoingForTrip : public Activity<GoingForTrip> {
public:
    bool init() override;

    // Leaving while the engine still sounds takes the sound along.
    void onExit() override;

private:
    // Each step of the boarding is the call-back of the step before.
    void callKids();
    void playSound();
    void moveKids();
    void stopAnimations();
    void moveKidsTowardsBus();
    void showBusKids();
    void openBusDoor();
    void closeBusDoor();
    void moveBus();
    void callNextScene();

    // A kid, as the teacher calls it.
    struct Boarder {
        engine::Sprite* front;
        engine::Sprite* back;
        const char* name;
        const char* answer;
        const char* frontWalk;
        const char* backWalk;
        engine::Sprite* seat;
    };

    void addStreetAndBus();
    void emptySeats();
    void addTeacher();
    void addKids();
    void teacherBoards();
    // The kid called last.
    const Boarder& calledKid() const;
    static void stepLeaf(engine::Sprite* leaf, double step);
    void stopEngineSound();

    engine::Sprite* background = nullptr;
    SchoolBus bus;
    engine::Sprite* teacher = nullptr;
    engine::Sprite* teacherLeftHand = nullptr;
    engine::Sprite* kid1 = nullptr;
    engine::Sprite* kid2 = nullptr;
    engine::Sprite* kid3 = nullptr;
    engine::Sprite* kid4 = nullptr;
    engine::Sprite* kid1Back = nullptr;
    engine::Sprite* kid2Back = nullptr;
    engine::Sprite* kid3Back = nullptr;
    engine::Sprite* kid4Back = nullptr;
    // The next and back buttons are the frame's.
    // Kids called so far, 0 to 4.
    std::int32_t calledCount = 0;
    // The star burst and the visible size are the frame's.

    // In the order they are called: Tracy, Peter, Kenny, Roy.
    std::array<Boarder, 4> boarders{};
    unsigned engineSoundId = 0;
};
