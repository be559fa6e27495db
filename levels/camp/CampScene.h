#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <cstdint>

// Level 9, the tent. The children pitch their tent at the camp site, one
// step after the other, each shown by a pulsing arrow: the folded tent is
// tapped and spreads on the ground; four times a nail is dragged onto its
// mark and the hammer onto the nail, which it drives in with three blows; a
// pump slides in and three strokes of its handle inflate the tent; then the
// door goes over the entrance and two sticks prop it up.
//
// Pieces that wait below the screen lie out of reach of touches, and a piece
// on its way up cannot be taken until it has arrived. A piece let go before
// it reaches its target goes back to its waiting place.
class CampScene : public Activity<CampScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // What the closing actions of the steps call, to open the next one.
    void hammerReady();
    void pumpArrived();
    void inflate();
    void pumpStrokeDone();
    void pumpLeaves();
    void doorArrived();

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // Nail k (1 to 4), its mark and its flags.
    struct Nail {
        int k;
        engine::Sprite* sprite;
        engine::Sprite* mark;
        bool& grabbed;
        bool& placed;
        bool& hammered;
    };
    Nail nail(int k);

    void addCampSite();
    void addTrees();
    void addTent();
    void addNailsAndMarks();
    void addHammer();
    void addPump();
    void addDoorAndSticks();

    // Finger down, in this order.
    void tapFoldedTent(engine::Vec2 location);
    void takeNail(Nail nail, engine::Vec2 location);
    void takeHammer(engine::Vec2 location);
    void pushPumpHandle(engine::Vec2 location);
    void takeDoor(engine::Vec2 location);
    void takeStick1(engine::Vec2 location);
    void takeStick2(engine::Vec2 location);

    // Finger moves, in this order.
    void dragNail(Nail nail, engine::Vec2 location);
    void dragHammer(engine::Vec2 location);
    void dragDoor(engine::Vec2 location);
    void dragStick1(engine::Vec2 location);
    void dragStick2(engine::Vec2 location);

    // Finger up, in this order.
    void putDoorBack();
    void putStick1Back();
    void putStick2Back();
    void putNailBack(Nail nail);
    void putHammerBack();

    void placeNail(Nail nail);
    void hammerRises();
    void strikeNail(Nail nail);
    void blow(Nail nail, int count);
    void nailRises(int k);
    void pumpArrives();
    void showArrow();
    void showArrowAt(engine::Vec2 place);
    void hideArrow();
    // A piece can be taken once it has come to rest: not while it rises.
    static bool takeable(const engine::Sprite* piece, engine::Vec2 location);

    engine::Sprite* background = nullptr;
    engine::Sprite* sky = nullptr;
    engine::Sprite* cloud1 = nullptr;
    engine::Sprite* cloud2 = nullptr;
    // Its picture changes as the tent is pitched; the sticks are dropped on it.
    engine::Sprite* tent = nullptr;
    engine::Sprite* hammer = nullptr;
    engine::Sprite* nail1 = nullptr;
    engine::Sprite* nail2 = nullptr;
    engine::Sprite* nail3 = nullptr;
    engine::Sprite* nail4 = nullptr;
    engine::Sprite* pointerArrow = nullptr;
    // Never shown: the marks where nail k and then the hammer are dropped.
    engine::Sprite* nailZone1 = nullptr;
    engine::Sprite* nailZone2 = nullptr;
    engine::Sprite* nailZone3 = nullptr;
    engine::Sprite* nailZone4 = nullptr;
    // Never shown: where the door is dropped.
    engine::Sprite* doorZone = nullptr;
    engine::Sprite* pump = nullptr;
    engine::Sprite* pumpHandle = nullptr;
    engine::Sprite* pumpSpring = nullptr;
    engine::Sprite* door = nullptr;
    engine::Sprite* stick1 = nullptr;
    engine::Sprite* stick2 = nullptr;
    engine::Sprite* forest = nullptr;
    // The fireworks, the next and back buttons and the visible size are the frame's.

    bool tentTapped = false;
    bool hammerGrabbed = false;
    // Waiting below the screen, rising, or busy driving a nail.
    bool hammerLocked = true;
    bool nail1Grabbed = false;
    bool nail1Placed = false;
    bool nail2Grabbed = false;
    bool nail2Placed = false;
    bool nail3Grabbed = false;
    bool nail3Placed = false;
    bool nail4Grabbed = false;
    bool nail4Placed = false;
    // The hammer has started driving nail k.
    bool nail1Hammered = false;
    bool nail2Hammered = false;
    bool nail3Hammered = false;
    bool nail4Hammered = false;
    std::int32_t pumpCount = 0;
    // Away, sliding in, or in the middle of a stroke.
    bool pumpLocked = true;
    bool pumpDone = false;
    bool doorGrabbed = false;
    bool doorPlaced = false;
    bool stick1Grabbed = false;
    bool stick1Placed = false;
    bool stick2Grabbed = false;
    bool stick2Placed = false;
    engine::RefList<engine::Sprite> trees3;
    engine::RefList<engine::Sprite> trees4;
};
