/*
 * Runs a level on one signal: how far to the right a held knob stands. The touch handlers grab,
 * move and release the knob, with its tag as the shared state, while update reads its position
 * each frame and decides whether the road moves. busMoving joins the two halves: update sets it
 * and letting go clears it. Driving shifts the two landscapes until the second reaches x 0;
 * canDepart then lets the bus leave once, and its arrival uncovers the next button.
 */
#include "RoadScene.h"

#include "RoadsideTrees.h"

#include "levels/common/GrabTags.h"
#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr Vec2 kKnobRest{862.82f, 89};
// Points per frame, not per second: the second landscape takes 2880 / 15 = 192 driving frames to
// get from x 2880 to 0.
constexpr float kRoadStep = 15;
constexpr float kTyreTurnPerStep = 15;
constexpr float kBusLeavesToX = 1600;
constexpr float kBusLeavingSeconds = 4;
constexpr float kPraiseInterval = 6;

constexpr const char* kEngineSound = "sounds/bus.mp3";

// The parts of one kind of animal, in the body's own points.
struct AnimalKind {
    const char* name;
    Vec2 head;
    // The eye pictures are named differently from animal to animal ("eye-lens", "eye lenss"), so
    // each kind carries its own names.
    const char* eyeLens;
    Vec2 eyeLensAt;
    const char* eyeBall;
    Vec2 eyeBallAt;
    Vec2 tail;
    Vec2 tailAnchor;
};

constexpr AnimalKind kElephant{"elephant", {29.58f, 130}, "eye-lens", {26.48f, 137}, "eye bal", {26.48f, 138},
                               {115.49f, 71}, {0.3f, 1}};
constexpr AnimalKind kZebra{"zebra", {88.73f, 123}, "eye lens", {96.62f, 131}, "eye ball", {97.46f, 131},
                            {4.79f, 71}, {1, 0.2f}};
constexpr AnimalKind kGiraffe{"giraffe", {47.32f, 157}, "eye lenss", {35.77f, 163}, "eye ball", {37.46f, 163},
                              {93.52f, 70}, {0.85f, 0.1f}};

std::string animalPicture(const AnimalKind& kind, const std::string& part)
{
    // kZebra with the part "tail" gives "road scene/animals/zebra/tail.png".
    return std::string("road scene/animals/") + kind.name + "/" + part + ".png";
}

} // namespace

bool RoadScene::init()
{
    if (!initFrame()) {
        return false;
    }
    // On a view 960 points wide these let the knob travel from x 824.4 to 901.2, so it has room on
    // both sides of its rest.
    knobMinXFactor = 0.858768f;
    knobMaxXFactor = 0.938768f;
    knobMinYFactor = 0.059063f;
    knobMaxYFactor = 0.209063f;
    // The knob rests at 862.82; a threshold a hair to the left of that
    // (862.81683) would set the bus driving on the first frame untouched.
    knobRestX = kKnobRest.x;
    praiseCount = 0;
    busMoving = false;
    canDepart = true;

    addSkyAndClouds();
    // Trees and animals hang on the landscapes, and update reads the knob and turns the tyres, so
    // these must exist before the calls further down.
    addLandscape();
    addBusWithPassengers();
    addJoystick();
    addTrees();
    addAnimals();
    createNextBackMenu();

    schedule(&RoadScene::playSound, kPraiseInterval);
    scheduleUpdate();
    createParticles();
    return true;
}

void RoadScene::addSkyAndClouds()
{
    // Laid side by side as the landscapes are, but driving does not shift them: the sky stands
    // still while the road moves.
    backdrop1 = addSprite(this, "road scene/s1.png", 0, {960, visibleSize.height / 2});
    backdrop2 = addSprite(this, "road scene/s2.png", 0, {2880, visibleSize.height / 2});
    Sprite* firstCloud = addSprite(this, "wash/cloud-1.png", 0, {782.54f, 578});
    firstCloud->runAction(drifting(30, {-100, 588}, 30, {1000, 588}));
    Sprite* secondCloud = addSprite(this, "wash/cloud-2.png", 0, {100.54f, 578});
    secondCloud->runAction(drifting(40, {1100, 578}, 40, {-100, 578}));
}

void RoadScene::addLandscape()
{
    landscape1 = addSprite(this, "road scene/1.png", 0, {960, visibleSize.height / 2});
    landscape2 = addSprite(this, "road scene/2.png", 0, {2880, visibleSize.height / 2});
}

void RoadScene::addBusWithPassengers()
{
    bus = SchoolBus::add(this, 2, {306.76f, 240});
}

void RoadScene::addJoystick()
{
    joystickBase = addSprite(this, "road scene/joystick/1.png", 2, {862.82f, 88});
    joystickKnob = addSprite(this, "road scene/joystick/2.png", 2, kKnobRest);
}

void RoadScene::addTrees()
{
    auto plant = [this](RefList<Sprite>& trees, Sprite* landscape, const char* picture, Vec2 place) {
        Sprite* tree = addTree(landscape, picture, 1, place);
        tree->setRotation(-3);
        tree->runAction(swaying(3, 3));
        trees.pushBack(tree);
    };
    for (Vec2 place : roadside::kHillTreesOnFirstLandscape) {
        plant(trees2, landscape1, "road scene/tree/2.png", place);
    }
    for (Vec2 place : roadside::kHillTreesOnSecondLandscape) {
        plant(trees2, landscape2, "road scene/tree/2.png", place);
    }
    for (Vec2 place : roadside::kRoadTreesOnFirstLandscape) {
        plant(trees1, landscape1, "road scene/tree/1.png", place);
    }
    for (Vec2 place : roadside::kRoadTreesOnSecondLandscape) {
        plant(trees1, landscape2, "road scene/tree/1.png", place);
    }
}

// Each animal nods its head and swings its tail; its eyes stay put.
void RoadScene::addAnimals()
{
    auto addAnimal = [](Sprite* landscape, const AnimalKind& kind, Vec2 place) {
        Sprite* body = addSprite(landscape, animalPicture(kind, "body"), 1, place);
        Sprite* head = addSprite(body, animalPicture(kind, "head"), 1, kind.head);
        head->runAction(swaying(3, 3));
        // The eyes hang on the body and not on the head, so the nod does not carry them along.
        addSprite(body, animalPicture(kind, kind.eyeLens), 1, kind.eyeLensAt);
        addSprite(body, animalPicture(kind, kind.eyeBall), 0, kind.eyeBallAt);
        Sprite* tail = addSprite(body, animalPicture(kind, "tail"), 0, kind.tail);
        // The anchor is the point that stays put while the tail swings: for the elephant 0.3
        // across and at the very top.
        tail->setAnchorPoint(kind.tailAnchor);
        tail->runAction(swaying(7, 3));
    };
    addAnimal(landscape1, kElephant, {396.34f, 216});
    addAnimal(landscape1, kZebra, {960.82f, 205});
    addAnimal(landscape1, kGiraffe, {1726.48f, 225});
    addAnimal(landscape2, kElephant, {569.58f, 208});
    addAnimal(landscape2, kZebra, {1582.82f, 205});
}

bool RoadScene::onTouchBegan(Touch* touch, Event*)
{
    grabKnob(touchLocation(touch));
    return true;
}

void RoadScene::onTouchMoved(Touch* touch, Event*)
{
    pushKnob(touchLocation(touch));
}

void RoadScene::onTouchEnded(Touch*, Event*)
{
    letGoOfKnob();
}

void RoadScene::grabKnob(Vec2 location)
{
    // Taking the knob does not move it, so a finger that only presses leaves it at rest and the
    // bus standing.
    if (hitToTake(joystickKnob, location)) {
        joystickKnob->setTag(kHeld);
    }
}

// The held mark is the knob's, not a finger's: any finger moves a held knob.
void RoadScene::pushKnob(Vec2 location)
{
    if (joystickKnob->getTag() != kHeld) {
        return;
    }
    const float x = std::min(std::max(location.x, knobMinXFactor * visibleSize.width), knobMaxXFactor * visibleSize.width);
    const float y =
        std::min(std::max(location.y, knobMinYFactor * visibleSize.height), knobMaxYFactor * visibleSize.height);
    joystickKnob->setPosition(x, y);
    if (busMoving) {
        restartEngineSound();
    }
}

void RoadScene::restartEngineSound()
{
    // The running loop is stopped before its id is overwritten; otherwise it would play on with no
    // id left to stop it by.
    stopEffect(busSoundId);
    busSoundId = playEffect(kEngineSound, true);
}

// The end of any touch lets go of a held knob; the road stays where it is.
void RoadScene::letGoOfKnob()
{
    if (joystickKnob->getTag() != kHeld) {
        return;
    }
    // With the flag cleared and the knob back at exactly knobRestX, the strict comparison in
    // update keeps the bus standing until the next push.
    busMoving = false;
    joystickKnob->setTag(kFree);
    joystickKnob->setPosition(kKnobRest);
    stopEffect(busSoundId);
}

// The engine starts with the drive, so that it sounds for as long as the
// finger stays down, also when the finger holds still.
void RoadScene::update(float)
{
    // Only the start is decided here. A knob drawn back to the left of its rest goes on driving,
    // since busMoving is cleared by letting go alone.
    if (!busMoving && joystickKnob->getPositionX() > knobRestX) {
        busMoving = true;
        restartEngineSound();
    }
    if (busMoving) {
        moveBusForward();
    }
}

void RoadScene::moveBusForward()
{
    if (landscape2->getPositionX() > 0) {
        landscape1->setPositionX(landscape1->getPositionX() - kRoadStep);
        landscape2->setPositionX(landscape2->getPositionX() - kRoadStep);
        // 24 steps of 15 degrees turn a tyre full circle.
        bus.rearTyre->setRotation(bus.rearTyre->getRotation() + kTyreTurnPerStep);
        bus.frontTyre->setRotation(bus.frontTyre->getRotation() + kTyreTurnPerStep);
    }
    // Tested after the shift, so the frame that brings landscape2 from 15 to 0 also sends the bus
    // off.
    if (landscape2->getPositionX() <= 0) {
        moveBus();
    }
}

void RoadScene::moveBus()
{
    // While the knob is still held, update comes here every frame after the road has ended;
    // without this guard each of them would start another departure.
    if (!canDepart) {
        return;
    }
    canDepart = false;
    bus.driveOff(kBusLeavesToX, kBusLeavingSeconds, CallFunc::create(this, &RoadScene::callNextScene));
}

void RoadScene::callNextScene() { nextButton->setVisible(true); }

void RoadScene::playSound(float)
{
    // Odd counts play kAmazingSound and even ones kFabulousSound, so the two take turns.
    ++praiseCount;
    playEffect(praiseCount % 2 == 1 ? kAmazingSound : kFabulousSound);
}

// The knob, until the bus has reached the end of the road.
const Node* RoadScene::hintTarget() { return canDepart ? joystickKnob : nullptr; }
