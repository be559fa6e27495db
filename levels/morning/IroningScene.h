#pragma once

#include "shell/ActivityScene.h"

#include "engine/RefList.h"

#include <cstdint>

// Level 2, the ironing. Eleven crumpled clothes come in from the left one
// after another. The child drags the iron onto each: three seconds after
// the first contact the cloth is shown pressed, with a sparkle, the iron is
// back on its stand, and the pressed cloth slides out to the right. After
// the eleventh, next. The only level that shows the host's banner.
//
// The iron's tag is its grab state: 1 while held, 0 otherwise.
class IroningScene : public Activity<IroningScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // Three seconds after the iron first touched the current cloth.
    void showPressedCloth();
    // When the pressed cloth has left on the right.
    void showCloth();

    void addRoom();
    void addIron();
    void addClothes();
    void slideCurrentClothIn();

    void pickUpIron(engine::Vec2 location);
    void moveIron(engine::Vec2 location);
    void startPressingAtFirstContact();
    void letGoOfIron();
    void putIronOnItsStand();

    engine::Sprite* background = nullptr;
    engine::Sprite* iron = nullptr;
    // The next and back buttons are the frame's.
    // The iron may be picked up.
    bool ironEnabled = true;
    // The next contact of the iron with the current cloth starts pressing it.
    bool pressArmed = true;
    // The cloth on the board now; 11 once all are done.
    std::int32_t clothIndex = 0;
    engine::RefList<engine::Sprite> crumpledClothes;
    // The same clothes, pressed, in the same order.
    engine::RefList<engine::Sprite> pressedClothes;
    // The star burst and the visible size are the frame's.
};
