#pragma once

#include "SchoolBus.h"

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <cstdint>

// Level 7, the road. The child drives the school bus along a country road
// with the joystick: once the knob is pushed to the right of where it rests,
// and for as long as the finger stays down, the landscape scrolls left by a
// fixed step every frame, the tyres turn and the engine sound plays. After
// 2880 points of road the bus drives off to the right by itself and next is
// shown. Clouds drift, trees sway and the animals by the road nod and swing
// their tails all the while; the teacher praises every 6 s.
//
// The knob's tag is its grab state: 1 held, anything else free.
class RoadScene : public Activity<RoadScene> {
public:
    bool init() override;
    void update(float delta) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // One frame of driving.
    void moveBusForward();
    // The end of the road: the bus leaves by itself, once.
    void moveBus();
    void callNextScene();
    void playSound(float elapsed);

    void addSkyAndClouds();
    void addLandscape();
    void addBusWithPassengers();
    void addJoystick();
    void addTrees();
    void addAnimals();

    void grabKnob(engine::Vec2 location);
    void pushKnob(engine::Vec2 location);
    void restartEngineSound();
    void letGoOfKnob();

    engine::Sprite* landscape1 = nullptr;
    engine::Sprite* landscape2 = nullptr;
    engine::Sprite* backdrop1 = nullptr;
    engine::Sprite* backdrop2 = nullptr;
    SchoolBus bus;
    engine::Sprite* joystickBase = nullptr;
    engine::Sprite* joystickKnob = nullptr;
    // The next and back buttons are the frame's.
    std::int32_t praiseCount = 0;
    unsigned busSoundId = 0;
    // The knob's box, as fractions of the visible size.
    float knobMinXFactor = 0;
    float knobMaxXFactor = 0;
    float knobMinYFactor = 0;
    float knobMaxYFactor = 0;
    // Where the knob rests: only a knob pushed to the right of it drives.
    float knobRestX = 0;
    bool canDepart = true;
    bool busMoving = false;
    engine::RefList<engine::Sprite> trees1;
    engine::RefList<engine::Sprite> trees2;
    // The star burst and the visible size are the frame's; the burst is never fired here.
};
