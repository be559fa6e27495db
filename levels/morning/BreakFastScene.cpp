#include "BreakFastScene.h"

#include "BathroomChild.h"

#include "levels/common/GrabTags.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

constexpr int kDelivered = 0;

constexpr Vec2 kDrinkOnTable{605.07f, 167};
constexpr Vec2 kDrinkAtMouth{475.77f, 219};
constexpr Vec2 kBurgerAtMouth{476.9f, 276};

constexpr const char* kEatingSound = "sounds/eat.mp3";
constexpr const char* kDrinkingSound = "sounds/Drink.wav";

} // namespace

bool BreakFastScene::init()
{
    if (!initFrame()) {
        return false;
    }
    drinkDraggable = false;
    burgerDraggable = true;
    addKitchen();
    addCharacter();
    addBreakfast();
    createNextBackMenu();
    createParticles();
    return true;
}

void BreakFastScene::addKitchen()
{
    background = addSprite(this, "breakfast scene/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
    Sprite* table = addSprite(this, "breakfast scene/table.png", 6, {});
    // Set after creation because the height comes from the loaded sprite itself.
    table->setPosition(visibleSize.width / 2, table->getContentSize().height / 2);
}

// The same child as in the bathroom, on the bathroom's pictures; the table
// hides the lower part of the body. Her mouth is drawn higher here, just
// under the nose, where the burger and the glass are brought to it.
void BreakFastScene::addCharacter()
{
    BathroomChild::add(this, {"breakfast scene/mouth-closed.png", "breakfast scene/mouth-open.png"});
}

void BreakFastScene::addBreakfast()
{
    plateSprite = addSprite(this, "breakfast scene/plate.png", 7, {367.61f, 111});
    plateSprite->setScale(2);
    burgerSprite = addSheetSprite(this, "breakfast scene/burger/animation.plist", "burger1.png", 7, {368.73f, 138});
    burgerSprite->setScale(2);
    drinkSprite = addSprite(this, "breakfast scene/drink.png", 7, kDrinkOnTable);
    drinkSprite->setScale(2);
    mouthTarget = addSprite(this, "Spa Scene/character/2.png", 7, {492.11f, 296});
    mouthTarget->setVisible(false);
}

bool BreakFastScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    grabDrink(location);
    grabBurger(location);
    return true;
}

void BreakFastScene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    dragDrinkToMouth(location);
    dragBurgerToMouth(location);
}

void BreakFastScene::onTouchEnded(Touch*, Event*) { putDrinkBack(); }

// Marking the burger once it is eaten, or while it is, moves nothing: the
// drag asks whether it may still be dragged.
void BreakFastScene::grabBurger(Vec2 location)
{
    if (hitToTake(burgerSprite, location)) {
        burgerSprite->setTag(kHeld);
    }
}

void BreakFastScene::dragBurgerToMouth(Vec2 location)
{
    // The flag matters here because grabBurger() can set the mark again after delivery; without it
    // the eating could start a second time.
    if (burgerSprite->getTag() != kHeld || !burgerDraggable) {
        return;
    }
    followFinger(burgerSprite, location);
    if (boxesOverlap(burgerSprite, mouthTarget)) {
        // The id is kept so that hideBurger() can stop the sound when the animation ends.
        eatSoundId = playEffect(kEatingSound, true);
        burgerSprite->setTag(kDelivered);
        burgerDraggable = false;
        burgerSprite->setPosition(kBurgerAtMouth);
        burgerSprite->runAction(Sequence::create(
            {animation("burger%d.png", 5, 0.4f), CallFunc::create(this, &BreakFastScene::hideBurger)}));
    }
}

void BreakFastScene::hideBurger()
{
    stopEffect(eatSoundId);
    celebrate();
    burgerSprite->setVisible(false);
    drinkDraggable = true;
}

void BreakFastScene::grabDrink(Vec2 location)
{
    if (drinkDraggable && hitToTake(drinkSprite, location)) {
        drinkSprite->setTag(kHeld);
    }
}

void BreakFastScene::dragDrinkToMouth(Vec2 location)
{
    if (drinkSprite->getTag() != kHeld || !drinkDraggable) {
        return;
    }
    followFinger(drinkSprite, location);
    if (boxesOverlap(drinkSprite, mouthTarget)) {
        playEffect(kDrinkingSound);
        // Mark and flag are cleared at the first overlap; otherwise the next move would play the
        // sound and start the four-second wait again.
        drinkSprite->setTag(kDelivered);
        drinkDraggable = false;
        drinkSprite->setPosition(kDrinkAtMouth);
        drinkSprite->runAction(after(4, CallFunc::create(this, &BreakFastScene::hideDrink)));
    }
}

// The drink goes back to its place; a burger stays where it was let go.
void BreakFastScene::putDrinkBack()
{
    // After delivery the tag is 0, so lifting the finger while the child drinks leaves the glass
    // at the mouth.
    if (drinkSprite->getTag() == kHeld && drinkDraggable) {
        drinkSprite->setPosition(kDrinkOnTable);
    }
}

void BreakFastScene::hideDrink()
{
    celebrate();
    // The glass stays visible, and since drinkDraggable remains false it cannot be picked up
    // again.
    drinkSprite->setPosition(kDrinkOnTable);
    nextButton->setVisible(true);
}

// The burger first, then the drink; nothing while either is at the mouth.
const Node* BreakFastScene::hintTarget()
{
    if (burgerDraggable) {
        return burgerSprite;
    }
    return drinkDraggable ? drinkSprite : nullptr;
}