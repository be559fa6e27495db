#include "FishScene.h"

#include "engine/BasicActions.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <algorithm>
#include <string>

using namespace engine;

namespace {

constexpr const char* kTree = "camp/tree/4.png";
constexpr const char* kWingsUp = "fishing/bg/bird1.png";
constexpr const char* kWingsDown = "fishing/bg/bird2.png";
constexpr const char* kCatchSound = "sounds/fish.mp3";

// In the background's own space; the trees stand on their foot.
constexpr Vec2 kTreePlaces[] = {
    {723.94f, 452}, {755.21f, 341}, {947.04f, 465}, {875.21f, 453}, {920.84f, 430}, {849.01f, 417},
    {1077.18f, 432}, {1024.79f, 374}, {941.97f, 305}, {1093.24f, 321}, {1252.96f, 480}, {1236.9f, 374},
    {1389.01f, 458}, {1383.94f, 310}, {1527.61f, 478}, {1786.2f, 481}, {1850.42f, 460}, {1877.46f, 431},
    {592.11f, 477}, {528.73f, 359}, {424.79f, 480}, {155.21f, 478}, {64.79f, 479}, {27.61f, 461},
    {51.27f, 435}, {9.86f, 413}, {90.14f, 370},
};

// Each fish starts somewhere on the right, swims to the left end, and
// starts again at the right end. The fourth starts lower and swims its first
// crossing slanting up.
struct Swim {
    Vec2 start;
    Vec2 leftEnd;
    Vec2 rightEnd;
    float seconds;
};
constexpr Swim kSwims[FishScene::kFishCount] = {
    {{1100.84f, 222}, {-100.84f, 222}, {1100.84f, 222}, 50},
    {{1100.84f, 110}, {-100.84f, 110}, {1100.84f, 110}, 20},
    {{1100.84f, 170}, {-100.84f, 170}, {1100.84f, 170}, 30},
    {{1100.84f, 190}, {-100.84f, 256}, {1100.84f, 256}, 40},
    {{1100.84f, 40}, {-100.84f, 40}, {1100.84f, 40}, 60},
    {{1100.84f, 200}, {-100.84f, 200}, {1100.84f, 200}, 70},
    {{1100.84f, 150}, {-100.84f, 150}, {1100.84f, 150}, 80},
};

// The net hangs from the rope; a step of the arrows moves it by this much,
// and the rope's length by this part of its picture.
constexpr float kNetStep = 6;
constexpr double kLineStep = 0.02;
constexpr float kHighestLineScale = 0.5f;
constexpr float kLowestLineScale = 1.25f;

constexpr float kScenerySlide = 10;
constexpr float kSceneryLeftEnd = 0;
constexpr float kSceneryRightEnd = 960;

// A caught fish's flop, in the boat's space: in under the crane, along
// under the hull and back, up over the side and down into the boat.
constexpr Vec2 kUnderTheCrane{544.23f, -34};
constexpr Vec2 kUnderTheStern{67.61f, -52};
constexpr Vec2 kOverTheSide{308.61f, 200};
// Where the catches lie, the first where every fish used to land, the
// others beside and behind it, so that each one stays in view.
constexpr Vec2 kInTheBoat[FishScene::kFishCount] = {
    {283.26f, 55}, {313.26f, 60}, {62.26f, 62}, {343.26f, 65}, {373.26f, 70}, {403.26f, 75}, {100.26f, 66},
};
constexpr float kFlopStepSeconds = 0.3f;
// Behind the boat's picture, so that its side hides the fish's lower half.
constexpr int kFishInBoatZ = -8;

} // namespace

bool FishScene::init()
{
    if (!initFrame()) {
        return false;
    }
    addLake();
    addTrees();
    addBubbles();
    addArrowButtons();
    addBoatWithNet();
    addFish();
    addWaterShimmer();
    scheduleUpdate();
    createNextBackMenu();
    addClouds();
    addBird();
    createHiddenFirework();
    return true;
}

// The lake is twice as wide as the screen; it starts with its centre at
// half the screen's height on both axes.
void FishScene::addLake()
{
    background = addSprite(this, "fishing/bg/bg.png", 1, {visibleSize.height / 2, visibleSize.height / 2});
    sky = addSprite(this, "fishing/bg/sky.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
}

void FishScene::addTrees()
{
    for (Vec2 place : kTreePlaces) {
        Sprite* tree = addTree(background, kTree, 2, place);
        tree->runAction(swaying(3, 3));
        trees.pushBack(tree);
    }
}

void FishScene::addBubbles()
{
    bubbles = ParticleSystem::create("fishing/bubbleparticle.plist");
    bubbles->setPosition(visibleSize.width / 2, visibleSize.height / 2 - 230);
    bubbles->setTotalParticles(100);
    bubbles->setPosVar({1500, 350});
    bubbles->setScale(0.4f);
    addChild(bubbles, 3);
}

void FishScene::addArrowButtons()
{
    auto pressed = [this](Ref* sender) { menuNextBack(sender); };
    upButton = MenuItemImage::create("fishing/bg/up.png", "arrows/up.png", pressed);
    upButton->setPosition(806.76f, 152);
    downButton = MenuItemImage::create("fishing/bg/down.png", "arrows/down.png", pressed);
    downButton->setPosition(806.76f, 48);
    leftButton = MenuItemImage::create("fishing/bg/left.png", "arrows/left.png", pressed);
    leftButton->setPosition(749.3f, 100);
    rightButton = MenuItemImage::create("fishing/bg/right.png", "arrows/right.png", pressed);
    rightButton->setPosition(862.54f, 100);

    Menu* arrows = Menu::create({upButton, downButton, leftButton, rightButton});
    arrows->setPosition(0, 0);
    addChild(arrows, 20);
    // Until the child first holds one, the pad shows that it works the net.
    for (MenuItemImage* arrow : {upButton, downButton, leftButton, rightButton}) {
        arrow->runAction(pulsing());
    }
}

void FishScene::addBoatWithNet()
{
    boat = addSprite(this, "fishing/boat.png", 8, {300.85f, 320});
    netLine = addSprite(boat, "fishing/jal.png", 4, {543.38f, 278});
    netLine->setAnchorPoint({0.5f, 1});
    netLine->setScaleY(0.7f);
    netBack = addSprite(boat, "fishing/jal2.png", 5, {490.99f, 18});
    netBack->setOpacity(150);
    netFront = addSprite(boat, "fishing/jal1.png", 10, {490.99f, 18});
    netFront->setOpacity(150);
}

void FishScene::addFish()
{
    for (std::size_t k = 0; k < kFishCount; ++k) {
        const Swim& swim = kSwims[k];
        Sprite* one = addSprite(this, "fishing/fish" + std::to_string(k + 1) + ".png", 5, swim.start);
        one->runAction(RepeatForever::create(
            Sequence::create({MoveTo::create(swim.seconds, swim.leftEnd), MoveTo::create(0, swim.rightEnd)})));
        fish.pushBack(one);
    }
    for (Sprite* one : fish) {
        one->setOpacity(150);
    }
}

void FishScene::addWaterShimmer()
{
    water = addSprite(background, "fishing/bg/water.png", 19, {956.34f, 260});
    water->runAction(RepeatForever::create(Sequence::create({FadeIn::create(1), FadeOut::create(1)})));
}

void FishScene::addClouds()
{
    cloud1 = addSprite(this, "fishing/bg/cloud1.png", 0, {782.54f, 578});
    cloud2 = addSprite(this, "fishing/bg/cloud2.png", 0, {100.54f, 578});
    cloud3 = addSprite(this, "fishing/bg/cloud3.png", 0, {782.54f, 578});
    for (Sprite* cloud : {cloud1, cloud2, cloud3}) {
        cloud->setScale(0.7f);
    }
    cloud1->runAction(drifting(30, {-100, 588}, 30, {1000, 588}));
    cloud2->runAction(drifting(40, {1100, 578}, 40, {-100, 578}));
    cloud3->runAction(drifting(50, {-100, 588}, 50, {1000, 588}));
}

void FishScene::addBird()
{
    constexpr Vec2 kFlightStart{1024.23f, 498};
    bird = addSprite(this, kWingsUp, 10, kFlightStart);
    bird->runAction(RepeatForever::create(Sequence::create({
        CallFunc::create(this, &FishScene::flapWingsUp),
        DelayTime::create(0.2f),
        CallFunc::create(this, &FishScene::flapWingsDown),
        DelayTime::create(0.2f),
    })));
    bird->runAction(RepeatForever::create(Sequence::create({
        MoveTo::create(20, {-50.23f, 550}),
        MoveTo::create(0, kFlightStart),
        DelayTime::create(10),
    })));
}

void FishScene::flapWingsUp() { changetexture(bird, kWingsUp); }

void FishScene::flapWingsDown() { changetexture(bird, kWingsDown); }

void FishScene::update(float)
{
    raiseNet();
    lowerNet();
    slideSceneryLeft();
    slideSceneryRight();
    catchFishInTheNet();
    showNextWhenAllCaught();
    stopPulsingOnceAnArrowIsHeld();
}

void FishScene::raiseNet()
{
    if (upButton->isSelected() && netLine->getScaleY() >= kHighestLineScale) {
        moveNet(+kNetStep, -kLineStep);
    }
}

void FishScene::lowerNet()
{
    if (downButton->isSelected() && netLine->getScaleY() <= kLowestLineScale) {
        moveNet(-kNetStep, +kLineStep);
    }
}

// The rope's scale is worked out in double and kept in single precision, a
// step at a time, which is what decides the frame on which a limit is hit.
void FishScene::moveNet(float rise, double lineScaleChange)
{
    for (Sprite* half : {netFront, netBack}) {
        half->setPositionY(half->getPositionY() + rise);
    }
    netLine->setScaleY(static_cast<float>(static_cast<double>(netLine->getScaleY()) + lineScaleChange));
}

void FishScene::slideSceneryLeft()
{
    if (rightButton->isSelected() && background->getPositionX() > kSceneryLeftEnd) {
        slideScenery(-kScenerySlide);
        log("bg left %f", background->getPositionX());
    }
}

void FishScene::slideSceneryRight()
{
    if (leftButton->isSelected() && background->getPositionX() < kSceneryRightEnd) {
        slideScenery(+kScenerySlide);
        log("bg right %f", background->getPositionX());
    }
}

// The trees and the water's shimmer are the background's children and go
// with it; the boat, the fish, the clouds and the bird stay.
void FishScene::slideScenery(float step)
{
    background->setPosition(background->getPositionX() + step, visibleSize.height / 2);
}

// A fish is caught by its position alone, not by its picture.
void FishScene::catchFishInTheNet()
{
    for (std::size_t k = 0; k < fish.size(); ++k) {
        const Vec2 inBoat = netFront->getParent()->convertToNodeSpace(worldPosition(fish[k]));
        if (!caught[k] && netFront->getBoundingBox().containsPoint(inBoat)) {
            catchFish(k);
        }
    }
}

void FishScene::showNextWhenAllCaught()
{
    for (bool one : caught) {
        if (!one) {
            return;
        }
    }
    if (!allCaught) {
        allCaught = true;
        nextButton->setVisible(true);
    }
}

void FishScene::stopPulsingOnceAnArrowIsHeld()
{
    const std::array<MenuItemImage*, 4> arrows = {upButton, downButton, leftButton, rightButton};
    if (arrowPadUsed || std::none_of(arrows.begin(), arrows.end(), [](auto* a) { return a->isSelected(); })) {
        return;
    }
    arrowPadUsed = true;
    for (MenuItemImage* arrow : arrows) {
        arrow->stopAllActions();
        arrow->setScale(1);
    }
}

void FishScene::catchFish(std::size_t index)
{
    Sprite* one = fish[index];
    caught[index] = true;
    one->stopAllActions();
    // The list keeps it alive while it changes parent.
    one->reparent(boat, kFishInBoatZ);
    one->setOpacity(255);
    one->setPosition(kUnderTheCrane);
    one->runAction(Sequence::create({
        MoveTo::create(kFlopStepSeconds, kUnderTheStern),
        CallFunc::create([one] { one->setFlippedX(true); }),
        MoveTo::create(kFlopStepSeconds, kUnderTheCrane),
        CallFunc::create([one] { one->setFlippedX(false); }),
        MoveTo::create(kFlopStepSeconds, kOverTheSide),
        MoveTo::create(kFlopStepSeconds, kInTheBoat[catchesInTheBoat++]),
    }));
    celebrate(kCatchSound);
}

const Node* FishScene::hintTarget()
{
    return netLine->getScaleY() <= kLowestLineScale ? downButton : upButton;
}
