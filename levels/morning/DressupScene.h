#pragma once

#include "shell/ActivityScene.h"

#include <cstdint>

// Level 3, dressing up. Four buttons down the right edge change the
// child's glasses, shirt, trousers and shoes: each tap takes off what that
// category has on and puts on the next of its six designs, and the child
// smiles for a second. Next shows once every category has been changed.
// Played by taps alone.
class DressupScene : public Activity<DressupScene> {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

protected:
    // The first category still unchanged, in the order the buttons are tested.
    const engine::Node* hintTarget() override;

private:
    // One dressing step each: off with the current item, on with the next design.
    void createGlasses();
    void createShirts();
    void createPents();
    void createShoes();

    void addRoom();
    void addCharacter();
    void addClothes();
    void addCategoryButtons();

    void tapCategoryButton(engine::Sprite* button, void (DressupScene::*dressingStep)(), engine::Vec2 location);
    void showNextOnceEverythingHasChanged();

    void smileForASecond();
    void putOnNextDesign(engine::Sprite*& item, std::int32_t& number, bool& changed, const char* format,
                         engine::Vec2 position, int z);

    engine::Sprite* background = nullptr;
    engine::Sprite* glassesSprite = nullptr;
    engine::Sprite* shirtSprite = nullptr;
    engine::Sprite* pentsSprite = nullptr;
    engine::Sprite* shoesSprite = nullptr;
    // The child's mouth: resting, or smiling.
    engine::Sprite* lipsSprite = nullptr;
    engine::Sprite* smileSprite = nullptr;
    engine::Sprite* glassesButton = nullptr;
    engine::Sprite* shirtsButton = nullptr;
    engine::Sprite* pentsButton = nullptr;
    engine::Sprite* shoesButton = nullptr;
    // The next and back buttons are the frame's.

    // The design last put on in each category, 1 to 6; 0 at the start and
    // after design 6, so that the next step puts on design 1.
    std::int32_t glassesNumber = 0;
    std::int32_t shirtNumber = 0;
    std::int32_t pentsNumber = 0;
    std::int32_t shoesNumber = 0;
    // The category has been changed at least once.
    bool glassesChanged = false;
    bool shirtChanged = false;
    bool pentsChanged = false;
    bool shoesChanged = false;
    // The star burst and the visible size are the frame's.
};
