#pragma once

#include "shell/ActivityScene.h"

// Level 4, breakfast. The child from the bathroom sits behind the table
// with a burger on a plate and a glass of juice. The burger, dragged to the
// mouth, is eaten bite by bite while munching sounds; only then can the
// drink be brought to the mouth, and after four seconds of drinking the
// glass stands on the table again and next is shown.
//
// A food's tag is its grab mark: 1 once a touch has started on it, 0 once
// it has reached the mouth. It starts at the engine's default, which is not
// 1, and nothing else clears it, so a food that was let go away from the
// mouth follows the next finger that moves, wherever it went down.
class BreakFastScene : public Activity<BreakFastScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The piece or button the open step waits for.
    const engine::Node* hintTarget() override;

private:
    // The end of the eating: the drink may be taken.
    void hideBurger();
    // The end of the drinking: the glass is back on the table, next is shown.
    void hideDrink();

    void addKitchen();
    void addCharacter();
    void addBreakfast();

    // Finger down, in this order.
    void grabDrink(engine::Vec2 location);
    void grabBurger(engine::Vec2 location);
    // Finger moves, in this order.
    void dragDrinkToMouth(engine::Vec2 location);
    void dragBurgerToMouth(engine::Vec2 location);
    // Finger up.
    void putDrinkBack();

    engine::Sprite* background = nullptr;
    engine::Sprite* burgerSprite = nullptr;
    engine::Sprite* drinkSprite = nullptr;
    engine::Sprite* plateSprite = nullptr;
    // Never shown: its box is where both foods are brought to the mouth.
    engine::Sprite* mouthTarget = nullptr;
    // The next and back buttons are the frame's.
    unsigned eatSoundId = 0;
    bool burgerDraggable = true;
    bool drinkDraggable = false;
    // The star burst and the visible size are the frame's.
};
