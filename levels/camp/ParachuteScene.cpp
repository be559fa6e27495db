#include "ParachuteScene.h"

#include "levels/common/GrabTags.h"
#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <array>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

constexpr float kKidScale = 0.8f;

// Where the kids stand and walk, on the canvas.
constexpr Vec2 kWaitingGroup{691.55f, 164};
constexpr Vec2 kWalkingStart{677.18f, 212};
constexpr Vec2 kWalkingEnd{387.32f, 250};
constexpr Vec2 kFootOfTheHill{358.59f, 256};
constexpr Vec2 kTopOfTheHill{476.06f, 388};
constexpr Vec2 kUnderTheParachute{454.08f, 481};
constexpr Vec2 kBeltPlace{345.07f, 284};
constexpr Vec2 kBeltTargetPlace{413.52f, 433};
constexpr Vec2 kHandAtBelt{377.18f, 322};
constexpr Vec2 kHandAtKid{520, 466};

// Where the land lies as the view follows each stage.
constexpr Vec2 kLandKidInView{352.82f, 467};
constexpr Vec2 kLandKidWalked{717.89f, 450};
constexpr Vec2 kLandHillClimbed{581.83f, -97};
constexpr Vec2 kLandKidLanded{210, 749};

struct Jumper {
    const char* walkingSheet;
    const char* walkingFrames;
    const char* backViewSheet;
    const char* backViewFrames;
    const char* parachuteSheet;
    const char* parachuteFrames;
    // On the kid's waist, in the parachute picture's own points.
    Vec2 beltAt;
    const char* landedImage;
    // In the land's own points.
    Vec2 landedAt;
    Vec2 glideTarget;
    const char* cheer;
};

const std::array<Jumper, 4> kJumpers{{
    {"characters/1/animation.plist", "g%d.png", "characters/back view/1/animation.plist", "gb%d.png",
     "parachute scene/1/animations.plist", "gp%d.png", {350.99f, 267}, "parachute scene/1/gp1.png",
     {1411.83f, 483}, {807.32f, 438}, kAmazingSound},
    {"characters/2/animation.plist", "gg%d.png", "characters/back view/2/animation.plist", "ggb%d.png",
     "parachute scene/2/animation.plist", "ggp%d.png", {348.45f, 266}, "parachute scene/2/ggp1.png",
     {1334.93f, 343}, {764.23f, 282}, kFabulousSound},
    {"characters/3/animations.plist", "b%d.png", "characters/back view/3/animation.plist", "boyb%d.png",
     "parachute scene/3/animation.plist", "bp%d.png", {359.44f, 263}, "parachute scene/3/bp1.png",
     {943.66f, 273}, {340.85f, 225}, kAmazingSound},
    {"characters/4/animations.plist", "bb%d.png", "characters/back view/4/animation.plist", "boybb%d.png",
     "parachute scene/4/animation.plist", "bbp%d.png", {361.13f, 261}, "parachute scene/4/bbp1.png",
     {1180.28f, 318}, {555.49f, 227}, kFabulousSound},
}};

// The first frame's name of a sheet whose frames are `format` with 1, 2, ...
std::string firstFrame(const char* format)
{
    char name[64];
    std::snprintf(name, sizeof name, format, 1);
    return name;
}

TextureCache& pictures() { return *Director::getInstance()->getTextureCache(); }

// A picture held back, decoded now on other threads, well before it shows.
void decodeAhead(const Sprite* sprite) { pictures().decodeAhead(sprite->getTexture()); }

} // namespace

// The first frame shows the sky, the land and the group seen from behind:
// the other pictures, the parachute sheets above all, are decoded as each
// kid's turn comes near.
bool ParachuteScene::init()
{
    if (!initFrame()) {
        return false;
    }
    kidNumber = 0;
    addSkyAndLand();
    addKids();
    pictures().holdingBackDecoding([this] {
        addBelts();
        addLandedKids();
        addHand();
    });
    createNextBackMenu();
    moveBackGround();
    // Built like every level's, it is never started here.
    createParticles();
    return true;
}

void ParachuteScene::addSkyAndLand()
{
    Sprite* sky = addSprite(this, "parachute scene/sky.png", 0, {});
    sky->setPosition(visibleSize.width / 2, visibleSize.height - sky->getContentSize().height / 2);
    background = addSprite(this, "parachute scene/bg.png", 0, {});
    background->setPosition(backgroundStart());
}

// The land's lower-right corner at the screen's.
Vec2 ParachuteScene::backgroundStart() const
{
    const Size land = background->getContentSize();
    return {visibleSize.width - land.width / 2, land.height / 2};
}

void ParachuteScene::addKids()
{
    auto addKid = [this](RefList<Sprite>& list, const char* sheet, const char* frames, Vec2 position) {
        Sprite* kid = addSheetSprite(this, sheet, firstFrame(frames), 7, position);
        kid->setScale(kKidScale);
        kid->setVisible(false);
        list.pushBack(kid);
        return kid;
    };
    for (const Jumper& jumper : kJumpers) {
        pictures().holdingBackDecoding(
            [&] { addKid(walkingKids, jumper.walkingSheet, jumper.walkingFrames, kWalkingStart); });
        addKid(backViewKids, jumper.backViewSheet, jumper.backViewFrames, kWaitingGroup);
        pictures().holdingBackDecoding([&] {
            addKid(parachuteKids, jumper.parachuteSheet, jumper.parachuteFrames, kUnderTheParachute)
                ->setFlippedX(true);
        });
    }
}

void ParachuteScene::addBelts()
{
    for (std::size_t i = 0; i < kJumpers.size(); ++i) {
        Sprite* worn = addSprite(parachuteKids[i], "parachute scene/belt.png", 0, kJumpers[i].beltAt);
        worn->setVisible(false);
        kidBelts.pushBack(worn);
    }
    belt = addSprite(this, "parachute scene/belt.png", 14, kBeltPlace);
    belt->setVisible(false);
    belt->setTag(kFree);
    beltTarget = addSprite(this, "parachute scene/belt.png", 14, kBeltTargetPlace);
    beltTarget->setVisible(false);
}

void ParachuteScene::addLandedKids()
{
    for (const Jumper& jumper : kJumpers) {
        Sprite* landed = addSprite(background, jumper.landedImage, 0, jumper.landedAt);
        landed->setVisible(false);
        landed->setScale(kKidScale);
        landedKids.pushBack(landed);
    }
}

// It shows the way from the belt to the kid.
void ParachuteScene::addHand()
{
    hand = addSprite(this, "Spa Scene/hand.png", 18, kHandAtBelt);
    hand->setVisible(false);
    hand->runAction(
        RepeatForever::create(Sequence::create({MoveTo::create(0.5f, kHandAtKid), MoveTo::create(0.5f, kHandAtBelt)})));
}

// Each kid's turn begins here, with the land back where it started; after
// the fourth the story is over.
void ParachuteScene::moveBackGround()
{
    background->setPosition(backgroundStart());
    ++kidNumber;
    if (kidNumber == 1) {
        // The group walks on the spot from the start; each kid's walk runs
        // once, since a second would step out of time with the first.
        for (std::size_t i = 0; i < kJumpers.size(); ++i) {
            backViewKids[i]->runAction(RepeatForever::create(animation(kJumpers[i].backViewFrames, 2, 0.3f)));
        }
    }
    // Only the kids still to jump wait in the group: one who has landed
    // stands in the meadow, not here as well.
    for (std::size_t i = turn(); i < kJumpers.size(); ++i) {
        backViewKids[i]->setVisible(true);
    }
    if (kidNumber > static_cast<std::int32_t>(kJumpers.size())) {
        nextButton->setVisible(true);
        return;
    }
    decodeAhead(walkingKids[turn()]);
    background->runAction(Sequence::create(
        {MoveTo::create(3, kLandKidInView), CallFunc::create(this, &ParachuteScene::showKidSidePhase)}));
}

// The kid walks off to the left while the view follows.
void ParachuteScene::showKidSidePhase()
{
    backViewKids[turn()]->setVisible(false);
    Sprite* walker = walkingKids[turn()];
    walker->setVisible(true);
    walker->runAction(RepeatForever::create(animation(kJumpers[turn()].walkingFrames, 6, 0.2f)));
    walker->runAction(MoveTo::create(4, kWalkingEnd));
    for (const Sprite* comingUp : {parachuteKids[turn()], landedKids[turn()], belt, hand}) {
        decodeAhead(comingUp);
    }
    background->runAction(
        Sequence::create({MoveTo::create(4, kLandKidWalked), CallFunc::create(this, &ParachuteScene::moveKid)}));
}

// Then turns and climbs the hill, the view following up.
void ParachuteScene::moveKid()
{
    walkingKids[turn()]->setVisible(false);
    Sprite* climber = backViewKids[turn()];
    climber->setPosition(kFootOfTheHill);
    climber->setVisible(true);
    climber->runAction(MoveTo::create(4, kTopOfTheHill));
    background->runAction(Sequence::create(
        {MoveTo::create(4, kLandHillClimbed), CallFunc::create(this, &ParachuteScene::showKidParachute)}));
}

// At the top, under the parachute, the kid waits for the belt.
void ParachuteScene::showKidParachute()
{
    backViewKids[turn()]->setVisible(false);
    parachuteKids[turn()]->setVisible(true);
    belt->setPosition(kBeltPlace);
    belt->setVisible(true);
    hand->setVisible(true);
}

// Belted, the kid glides down to the meadow.
void ParachuteScene::moveKidParachute()
{
    Sprite* jumper = parachuteKids[turn()];
    jumper->runAction(RepeatForever::create(animation(kJumpers[turn()].parachuteFrames, 20, 0.2f)));
    jumper->runAction(MoveTo::create(4, kJumpers[turn()].glideTarget));
    background->runAction(Sequence::create({DelayTime::create(0.6f), MoveTo::create(3.4f, kLandKidLanded),
                                            CallFunc::create(this, &ParachuteScene::stopAnim)}));
}

void ParachuteScene::stopAnim()
{
    Sprite* jumper = parachuteKids[turn()];
    jumper->stopAllActions();
    jumper->setVisible(false);
    // Its parachute is folded away for good: the largest picture of the
    // level goes, and the next kid's, of the same size, takes its place.
    jumper->getTexture()->letGoOfCopies();
    landedKids[turn()]->setVisible(true);
    playEffect(kJumpers[turn()].cheer);
    runAction(after(1, CallFunc::create(this, &ParachuteScene::moveBackGround)));
}

bool ParachuteScene::onTouchBegan(Touch* touch, Event*)
{
    grabBelt(touchLocation(touch));
    return true;
}

void ParachuteScene::onTouchMoved(Touch* touch, Event*)
{
    dragBeltOntoKid(touchLocation(touch));
}

void ParachuteScene::onTouchEnded(Touch*, Event*)
{
    letGoOfBelt();
}

void ParachuteScene::grabBelt(Vec2 location)
{
    if (belt->isVisible() && hitToTake(belt, location)) {
        belt->setTag(kHeld);
    }
}

// Whatever finger moves drags a held belt, also one that went down
// elsewhere after the holding touch was cancelled.
void ParachuteScene::dragBeltOntoKid(Vec2 location)
{
    if (belt->getTag() != kHeld) {
        return;
    }
    followFinger(belt, location);
    if (boxesOverlap(belt, beltTarget)) {
        belt->setVisible(false);
        hand->setVisible(false);
        belt->setTag(kFree);
        kidBelts[turn()]->setVisible(true);
        runAction(after(1, CallFunc::create(this, &ParachuteScene::moveKidParachute)));
        log("colliding....");
    }
}

// A belt let go short of the kid stays where it is, to be taken again.
void ParachuteScene::letGoOfBelt()
{
    if (belt->getTag() == kHeld) {
        belt->setTag(kFree);
    }
}
