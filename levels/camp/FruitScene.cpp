#include "FruitScene.h"

#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

#include <algorithm>

using namespace engine;

namespace {

struct FruitKind {
    const char* image;
    Vec2 start;
    // Points per frame.
    float fall;
    float heightAfterMiss;
    // Where it lies in the basket, in the boy's own points: each its own
    // place, wholly within the basket's rim.
    Vec2 inBasket;
};

constexpr const char* kApple = "fruits/fruits/apple.png";
constexpr const char* kBanana = "fruits/fruits/banana.png";

// In the order they fall and are tested each frame.
constexpr std::array<FruitKind, FruitScene::kFruitCount> kFruits{{
    {kApple, {480, 700}, 6, 700, {42.25f, 296.74f}},
    {kApple, {280, 1400}, 15, 1400, {84.51f, 288.74f}},
    {kApple, {100, 2100}, 20, 2100, {147.04f, 302.74f}},
    {kApple, {680, 2800}, 11, 2000, {10.76f, 306.74f}},
    {kApple, {800, 1000}, 8, 1000, {125.63f, 292.74f}},
    {kBanana, {700, 1000}, 10, 1000, {132.15f, 328.74f}},
    {kBanana, {580, 2000}, 13, 2000, {104.79f, 312.74f}},
    {kBanana, {400, 1500}, 19, 1100, {30.42f, 314.74f}},
    {kBanana, {400, 2500}, 11, 1500, {76.06f, 334.74f}},
    {kBanana, {300, 3000}, 15, 1500, {84.51f, 298.74f}},
}};

// Below this a fruit has missed the basket.
constexpr float kGround = 10;

// The boy follows the finger along the ground, but never nearer the edges
// than these: there all of him and his basket still show.
constexpr float kLeftmost = 119.31f;
constexpr float kRightmost = 862.66f;


} // namespace

bool FruitScene::init()
{
    if (!initFrame()) {
        return false;
    }
    addOrchard();
    addCharacter();
    addHands();
    addTrees();
    addBasket();
    addFruits();
    createNextBackMenu();
    createHiddenFirework();
    scheduleUpdate();
    return true;
}

void FruitScene::addOrchard()
{
    background = addSprite(this, "fruits/bg.png", 1, {480, visibleSize.height / 2});
}

// The eyes look out through holes in the boy's picture, from behind it; the
// smile shows 2 s out of every 6 s, and he blinks every 2.2 s.
void FruitScene::addCharacter()
{
    character = addSprite(this, "fruits/character/character.png", 5, {496.9f, 74});
    eyeBall = addSprite(character, "fruits/character/eye ball.png", -5, {86.2f, 498});
    eyeLens = addSprite(character, "fruits/character/eye lens.png", -5, {87.89f, 498});
    smile = addSprite(character, "fruits/character/smile.png", 6, {82.82f, 452});
    smile->runAction(RepeatForever::create(Sequence::create(
        {FadeOut::create(0), DelayTime::create(4), FadeIn::create(0), DelayTime::create(2)})));
    closedEyes = addSprite(character, "fruits/character/close-eyes.png", 6, {84.51f, 506});
    closedEyes->runAction(RepeatForever::create(Sequence::create(
        {FadeOut::create(0), DelayTime::create(2), FadeIn::create(0), DelayTime::create(0.2f)})));
    lookAround();
}

// Right, back, left, back, then a long look ahead.
void FruitScene::lookAround()
{
    const Vec2 ahead = eyeBall->getPosition();
    const Vec2 aside{5, 0};
    eyeLens->runAction(RepeatForever::create(Sequence::create({
        MoveTo::create(1, ahead + aside),
        DelayTime::create(2),
        MoveTo::create(1, ahead),
        DelayTime::create(2),
        MoveTo::create(1, ahead - aside),
        DelayTime::create(2),
        MoveTo::create(1, ahead),
        DelayTime::create(2),
        MoveTo::create(1, ahead),
        DelayTime::create(10),
    })));
}

// Drawn under the basket, which they hold at its two ends.
void FruitScene::addHands() { hands = addSprite(character, "fruits/character/hands.png", 6, {82.82f, 308}); }

void FruitScene::addTrees()
{
    appleTree = addSprite(this, "fruits/apple-tree.png", 2, {278, 310});
    bananaTree = addSprite(this, "fruits/banana-tree.png", 2, {703.92f, 206});
}

// Caught fruits lie between the basket's back and its front rim.
void FruitScene::addBasket()
{
    basketBack = addSprite(character, "fruits/baskit/baskit-1.png", 6, {78.56f, 262});
    basketFront = addSprite(character, "fruits/baskit/2.png", 10, {80.25f, 248});
}

void FruitScene::addFruits()
{
    for (const FruitKind& kind : kFruits) {
        fruits.pushBack(addSprite(this, kind.image, 9, kind.start));
    }
}

void FruitScene::update(float)
{
    for (std::size_t fruit = 0; fruit < kFruitCount; ++fruit) {
        fall(fruit);
        fallAgainAfterMiss(fruit);
        catchInBasket(fruit);
    }
    if (std::all_of(caught.begin(), caught.end(), [](bool inBasket) { return inBasket; })) {
        nextButton->setVisible(true);
    }
}

void FruitScene::fall(std::size_t fruit)
{
    if (!caught[fruit]) {
        Sprite* sprite = fruits[fruit];
        sprite->setPositionY(sprite->getPositionY() - kFruits[fruit].fall);
    }
}

void FruitScene::fallAgainAfterMiss(std::size_t fruit)
{
    Sprite* sprite = fruits[fruit];
    if (sprite->getPositionY() < kGround && !caught[fruit]) {
        sprite->setPositionY(kFruits[fruit].heightAfterMiss);
    }
}

// Only the fruit's middle counts: its picture touching the basket is not enough.
void FruitScene::catchInBasket(std::size_t fruit)
{
    Sprite* sprite = fruits[fruit];
    const Vec2 inBoysSpace = basketBack->getParent()->convertToNodeSpace(sprite->getPosition());
    if (caught[fruit] || !basketBack->getBoundingBox().containsPoint(inBoysSpace)) {
        return;
    }
    caught[fruit] = true;
    sprite->stopAllActions();
    sprite->reparent(character, 9);
    sprite->setPosition(kFruits[fruit].inBasket);
    celebrate(kStarSound);
}

bool FruitScene::onTouchBegan(Touch* touch, Event*)
{
    if (hitToTake(character, touchLocation(touch))) {
        dragging = true;
    }
    return true;
}

// Along the ground only, held inside the edges for as long as the finger
// pushes past them.
void FruitScene::onTouchMoved(Touch* touch, Event*)
{
    if (dragging) {
        character->setPositionX(std::clamp(touchLocation(touch).x, kLeftmost, kRightmost));
    }
}

void FruitScene::onTouchEnded(Touch*, Event*) { dragging = false; }

const Node* FruitScene::hintTarget() { return character; }
