#include "GoingForTrip.h"

#include "engine/BasicActions.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

using namespace engine;

namespace {

// The teacher's parts, by tag.
constexpr int kEyeLens = 1;
constexpr int kEyeBall = 2;
constexpr int kClosedEyes = 3;
constexpr int kLips = 4;
constexpr int kRightHand = 5;
constexpr int kLeftHand = 6;

constexpr Vec2 kAtTheBus{658.59f, 236};
constexpr Vec2 kTurnedToTheBus{672.11f, 260};
constexpr Vec2 kInTheDoor{669.58f, 335};
constexpr float kKidScale = 0.8f;
constexpr float kKidInTheDoorScale = 0.5f;
constexpr float kDriveOffX = 1600;
constexpr double kDoorStep = 0.01;

constexpr const char* kEngineSound = "sounds/Truck Idle And Pull Off.mp3";

} // namespace

bool GoingForTrip::init()
{
    if (!initFrame()) {
        return false;
    }
    calledCount = 0;
    addStreetAndBus();
    emptySeats();
    addTeacher();
    addKids();
    createNextBackMenu();
    callKids();
    createParticles();
    return true;
}

void GoingForTrip::addStreetAndBus()
{
    background = addSprite(this, "going for trip/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
    bus = SchoolBus::add(this, 0, {676.06f, 370});
}

// Nobody has boarded yet.
void GoingForTrip::emptySeats()
{
    for (Sprite* seated : bus.kids) {
        seated->setVisible(false);
    }
    bus.teacher->setOpacity(0);
}

void GoingForTrip::addTeacher()
{
    teacher = addSprite(this, "main/character/character.png", 2, {881.41f, 291});
    teacher->setScale(0.7f);

    Sprite* eyeLens = addSprite(teacher, "main/character/eye-lens.png", -1, {191.49f, 501.49f});
    eyeLens->setTag(kEyeLens);
    // She looks about: 2 points left, then 1 point right of where she started.
    eyeLens->runAction(RepeatForever::create(Sequence::create({MoveTo::create(0.5f, {189.49f, 501.49f}),
                                                               DelayTime::create(3),
                                                               MoveTo::create(0.5f, {192.49f, 501.49f}),
                                                               DelayTime::create(3)})));
    addSprite(teacher, "main/character/eye-ball.png", -2, {191.49f, 501.49f})->setTag(kEyeBall);

    Sprite* closedEyes = addSprite(teacher, "main/character/close-eyes.png", 5, {191.49f, 502.49f});
    closedEyes->setTag(kClosedEyes);
    // Eyes open for 5 s, closed for 0.7 s.
    closedEyes->runAction(blinking());

    addSprite(teacher, "main/character/lips-2.png", 5, {191.49f, 474.49f})->setTag(kLips);
    Sprite* rightHand = addSprite(teacher, "main/character/right-hand.png", 5, {108.39f, 348.49f});
    rightHand->setTag(kRightHand);
    rightHand->setAnchorPoint({1, 0});
    teacherLeftHand = addSprite(teacher, "main/character/left-hand.png", 5, {280.79f, 368.49f});
    teacherLeftHand->setTag(kLeftHand);
    teacherLeftHand->setAnchorPoint({1, 0});
    teacherLeftHand->setRotation(-35);
}

void GoingForTrip::addKids()
{
    // The front views face left: mirrored, they walk right, to the bus.
    auto addFront = [this](const char* sheet, const char* frame, Vec2 position) {
        Sprite* kid = addSheetSprite(this, sheet, frame, 7, position);
        kid->setFlippedX(true);
        kid->setScale(kKidScale);
        return kid;
    };
    auto addBack = [this](const char* sheet, const char* frame) {
        Sprite* kid = addSheetSprite(this, sheet, frame, 7, kTurnedToTheBus);
        kid->setScale(kKidScale);
        kid->setVisible(false);
        return kid;
    };
    kid1 = addFront("characters/1/animation.plist", "g1.png", {238.59f, 300});
    kid1Back = addBack("characters/back view/1/animation.plist", "gb1.png");
    kid2 = addFront("characters/2/animation.plist", "gg1.png", {364.51f, 252});
    kid2Back = addBack("characters/back view/2/animation.plist", "ggb1.png");
    kid3 = addFront("characters/3/animations.plist", "b1.png", {113.52f, 261});
    kid3Back = addBack("characters/back view/3/animation.plist", "boyb1.png");
    kid4 = addFront("characters/4/animations.plist", "bb1.png", {201.41f, 236});
    kid4Back = addBack("characters/back view/4/animation.plist", "boybb1.png");

    boarders = {{
        {kid2, kid2Back, "sounds/tracy.mp3", "sounds/ok.mp3", "gg%d.png", "ggb%d.png", bus.kids[1]},
        {kid3, kid3Back, "sounds/peter.mp3", "sounds/ok male.mp3", "b%d.png", "boyb%d.png", bus.kids[2]},
        {kid1, kid1Back, "sounds/kenny.mp3", "sounds/ok.mp3", "g%d.png", "gb%d.png", bus.kids[0]},
        {kid4, kid4Back, "sounds/roy.mp3", "sounds/ok male.mp3", "bb%d.png", "boybb%d.png", bus.kids[3]},
    }};
}

const GoingForTrip::Boarder& GoingForTrip::calledKid() const
{
    return boarders[static_cast<std::size_t>(calledCount - 1)];
}

// One call takes 9 s: the hand waves up, the name is called at 3 s, the
// hand goes down again, and the kid sets off.
void GoingForTrip::callKids()
{
    if (calledCount > 3) {
        teacherBoards();
        return;
    }
    teacherLeftHand->runAction(Sequence::create({DelayTime::create(2), RotateTo::create(1, -10), DelayTime::create(2),
                                                 RotateTo::create(3, -35), DelayTime::create(1),
                                                 CallFunc::create(this, &GoingForTrip::moveKids)}));
    runAction(after(3, CallFunc::create(this, &GoingForTrip::playSound)));
}

// Everyone has boarded: the teacher fades from the street and sits in the
// bus, whose doors then close.
void GoingForTrip::teacherBoards()
{
    teacher->runAction(FadeOut::create(0.5f));
    for (int tag = kEyeLens; tag <= kLeftHand; ++tag) {
        if (Node* part = teacher->getChildByTag(tag)) {
            if (tag == kClosedEyes) {
                // The blink would bring the closed eyes back after she has gone.
                part->stopAllActions();
            }
            part->runAction(FadeOut::create(0.5f));
        }
    }
    bus.teacher->runAction(Sequence::create(
        {DelayTime::create(0.5f), FadeIn::create(0), CallFunc::create(this, &GoingForTrip::closeBusDoor)}));
}

void GoingForTrip::playSound()
{
    if (calledCount >= 0 && calledCount < static_cast<std::int32_t>(boarders.size())) {
        playEffect(boarders[static_cast<std::size_t>(calledCount)].name);
    }
}

void GoingForTrip::moveKids()
{
    ++calledCount;
    const Boarder& kid = calledKid();
    playEffect(kid.answer);
    kid.front->runAction(RepeatForever::create(animation(kid.frontWalk, 6, 0.1f)));
    kid.front->runAction(
        Sequence::create({MoveTo::create(3, kAtTheBus), CallFunc::create(this, &GoingForTrip::stopAnimations)}));
}

void GoingForTrip::stopAnimations()
{
    Sprite* kid = calledKid().front;
    kid->stopAllActions();
    kid->runAction(after(0.5f, CallFunc::create(this, &GoingForTrip::moveKidsTowardsBus)));
}

// The kid turns its back and walks in through the door, growing smaller
// with the distance.
void GoingForTrip::moveKidsTowardsBus()
{
    const Boarder& kid = calledKid();
    kid.front->setVisible(false);
    kid.back->setVisible(true);
    kid.back->runAction(RepeatForever::create(animation(kid.backWalk, 2, 0.2f)));
    kid.back->runAction(ScaleTo::create(2, kKidInTheDoorScale));
    kid.back->runAction(Sequence::create({MoveTo::create(2, kInTheDoor), FadeOut::create(0.5f),
                                          CallFunc::create(this, &GoingForTrip::showBusKids)}));
    openBusDoor();
}

void GoingForTrip::showBusKids()
{
    celebrate();
    calledKid().seat->setVisible(true);
    callKids();
}

// Both leaves step by the same amount, computed in double precision and
// kept as a float, so that a closing from where the opening stopped lands
// exactly on 1.
void GoingForTrip::stepLeaf(Sprite* leaf, double step)
{
    leaf->setScaleX(static_cast<float>(static_cast<double>(leaf->getScaleX()) + step));
}

// The doors open once, while the first kid walks in, and stay open; later
// calls find them open and only say so.
void GoingForTrip::openBusDoor()
{
    if (bus.doorLeft->getScaleX() > 0) {
        stepLeaf(bus.doorLeft, -kDoorStep);
        runAction(after(0.01f, CallFunc::create(this, &GoingForTrip::openBusDoor)));
    }
    if (bus.doorRight->getScaleX() > 0) {
        stepLeaf(bus.doorRight, -kDoorStep);
    }
    for (Sprite* leaf : {bus.doorLeft, bus.doorRight}) {
        if (leaf->getScaleX() <= kDoorStep) {
            log("stop....");
        }
    }
}

void GoingForTrip::closeBusDoor()
{
    if (bus.doorLeft->getScaleX() == 1) {
        engineSoundId = playEffect(kEngineSound);
        runAction(after(1, CallFunc::create(this, &GoingForTrip::moveBus)));
        log("closed....");
    } else if (bus.doorLeft->getScaleX() < 1) {
        stepLeaf(bus.doorLeft, kDoorStep);
        runAction(after(0.01f, CallFunc::create(this, &GoingForTrip::closeBusDoor)));
    }
    if (bus.doorRight->getScaleX() < 1) {
        stepLeaf(bus.doorRight, kDoorStep);
    }
}

void GoingForTrip::moveBus()
{
    bus.driveOff(kDriveOffX, 4, CallFunc::create(this, &GoingForTrip::callNextScene));
}

// The bus has gone, and its sound with it.
void GoingForTrip::callNextScene()
{
    nextButton->setVisible(true);
    stopEngineSound();
}

void GoingForTrip::onExit()
{
    stopEngineSound();
    ActivityScene::onExit();
}

void GoingForTrip::stopEngineSound()
{
    if (engineSoundId != 0) {
        stopEffect(engineSoundId);
        engineSoundId = 0;
    }
}
