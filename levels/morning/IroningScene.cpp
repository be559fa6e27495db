#include "IroningScene.h"

#include "levels/common/GrabTags.h"

#include "engine/BasicActions.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <string>

using namespace engine;

namespace {

constexpr int kClothCount = 11;
constexpr Vec2 kIronStand{60, 279};
// Off the canvas on the left, where each cloth waits for its turn.
constexpr Vec2 kClothWaiting{-200, 320};
constexpr Vec2 kOnTheBoard{480, 320};
// Off the canvas on the right, where a pressed cloth goes.
constexpr Vec2 kClothGone{1100, 320};

constexpr float kPressingSeconds = 3;
constexpr float kPressedOnShowSeconds = 1.5f;
constexpr float kSlideSeconds = 1;

std::string clothPicture(const char* folder, int number)
{
    return std::string("ironing scene/") + folder + "/" + std::to_string(number) + ".png";
}

} // namespace

bool IroningScene::init()
{
    ironEnabled = true;
    pressArmed = true;
    clothIndex = 0;
    if (!initFrame()) {
        return false;
    }
    addRoom();
    addIron();
    addClothes();
    slideCurrentClothIn();
    createNextBackMenu();
    createParticles();
    return true;
}

void IroningScene::addRoom()
{
    background = addSprite(this, "ironing scene/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
}

void IroningScene::addIron()
{
    iron = addSprite(this, "ironing scene/iron.png", 2, kIronStand);
    // Held near the top of its handle.
    iron->setAnchorPoint({0.5f, 0.9f});
}

void IroningScene::addClothes()
{
    for (int i = 1; i <= kClothCount; ++i) {
        crumpledClothes.pushBack(addSprite(this, clothPicture("cloth 1", i), 0, kClothWaiting));
    }
    for (int i = 1; i <= kClothCount; ++i) {
        Sprite* pressed = addSprite(this, clothPicture("cloth 2", i), 0, kOnTheBoard);
        pressed->setVisible(false);
        pressedClothes.pushBack(pressed);
    }
}

void IroningScene::slideCurrentClothIn()
{
    crumpledClothes[static_cast<std::size_t>(clothIndex)]->runAction(MoveTo::create(kSlideSeconds, kOnTheBoard));
}

bool IroningScene::onTouchBegan(Touch* touch, Event*)
{
    pickUpIron(touchLocation(touch));
    return true;
}

void IroningScene::onTouchMoved(Touch* touch, Event*)
{
    moveIron(touchLocation(touch));
    startPressingAtFirstContact();
}

void IroningScene::onTouchEnded(Touch*, Event*) { letGoOfIron(); }

void IroningScene::pickUpIron(Vec2 location)
{
    if (ironEnabled && hitToTake(iron, location)) {
        iron->setTag(kHeld);
    }
}

void IroningScene::moveIron(Vec2 location)
{
    if (iron->getTag() == kHeld) {
        followFinger(iron, location);
    }
}

// Only the first contact counts: taking the iron away again does not stop
// the press.
void IroningScene::startPressingAtFirstContact()
{
    if (pressArmed && boxesOverlap(iron, crumpledClothes[static_cast<std::size_t>(clothIndex)])) {
        pressArmed = false;
        runAction(after(kPressingSeconds, CallFunc::create(this, &IroningScene::showPressedCloth)));
    }
}

// The iron stays where it was let go.
void IroningScene::letGoOfIron()
{
    if (iron->getTag() == kHeld) {
        iron->setTag(kFree);
    }
}

void IroningScene::showPressedCloth()
{
    celebrate();
    ironEnabled = false;
    putIronOnItsStand();

    const auto index = static_cast<std::size_t>(clothIndex);
    crumpledClothes[index]->setVisible(false);
    Sprite* pressed = pressedClothes[index];
    pressed->setPosition(kOnTheBoard);
    pressed->setVisible(true);
    pressed->runAction(Sequence::create({DelayTime::create(kPressedOnShowSeconds),
                                         MoveTo::create(kSlideSeconds, kClothGone),
                                         CallFunc::create(this, &IroningScene::showCloth)}));
    ++clothIndex;
}

// Even out of a finger that still holds it: it follows that finger no more.
void IroningScene::putIronOnItsStand()
{
    iron->setTag(kFree);
    iron->setPosition(kIronStand);
}

void IroningScene::showCloth()
{
    if (clothIndex < kClothCount) {
        slideCurrentClothIn();
        // Usable at once, while the cloth is still sliding in.
        ironEnabled = true;
        pressArmed = true;
    }
    if (clothIndex == kClothCount) {
        nextButton->setVisible(true);
    }
    log("array index : %d", clothIndex);
}

// The iron, whenever a cloth waits for it.
const Node* IroningScene::hintTarget() { return ironEnabled && pressArmed ? iron : nullptr; }
