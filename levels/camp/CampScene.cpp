/*
 * Runs the putting up of a tent as a fixed chain of steps: tap the folded tent, place and hammer
 * four nails one after another, pump three times, then hang the door and two sticks. Each touch is
 * offered to every step's rule, and the flags decide which one answers. A finished step starts the
 * next piece moving, and the call-back at the end of that movement usually shows the arrow or
 * unlocks the tool. Whoever changes a step must keep its flags, its movement and hintTarget in
 * agreement, as all three follow the same order.
 */
#include "CampScene.h"

#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <array>
#include <vector>

using namespace engine;

namespace {


constexpr Vec2 kTentPlace{629.55f, 198};
constexpr Vec2 kArrowAtFoldedTent{570.31f, 200};
constexpr Vec2 kArrowAtPumpHandle{827.21f, 296};
constexpr Vec2 kArrowAtDoorMark{676.79f, 358};

// Nails and the hammer wait below the screen and rise to the same spot,
// where a nail let go away from its mark goes back too.
constexpr Vec2 kNailBelowScreen{725.89f, -36};
constexpr Vec2 kHammerBelowScreen{725.89f, -70};
constexpr Vec2 kRisenTool{725.89f, 36};

constexpr Vec2 kPumpAway{1422.51f, 120};
constexpr Vec2 kPumpAtTent{722.51f, 120};
// In the pump's own points: the handle goes from y 188 down to 138 and back.
constexpr float kPumpStroke = 50;

constexpr Vec2 kDoorBelowScreen{524.2f, -100};
constexpr Vec2 kDoorWaiting{524.2f, 100};
constexpr Vec2 kDoorOnTent{724.2f, 342};
constexpr Vec2 kStick1BelowScreen{607.01f, -301};
constexpr Vec2 kStick2BelowScreen{607.65f, -301};
constexpr Vec2 kStick1OnTent{807.01f, 222};
constexpr Vec2 kStick2OnTent{732.65f, 218};
constexpr Vec2 kStickWaiting{524.2f, 200};
// A stick let go goes back lower than it waited, where the door waits.
constexpr Vec2 kStickLetGo{524.2f, 100};

// For one nail: the place of the zone it is dropped on, where it then stands, where the hammer
// goes to strike it, where the hammer leaves to, and where the arrow points.
struct NailPlaces {
    Vec2 mark;
    Vec2 placed;
    Vec2 strike;
    Vec2 exit;
    Vec2 arrow;
};

constexpr std::array<NailPlaces, CampScene::kNailCount> kNailPlaces{{
    {{632.11f, 36}, {639.69f, 76}, {578.85f, 58}, {-273.8f, 58}, {641.3f, 124}},
    {{713.24f, 56}, {698.84f, 90}, {636.31f, 66}, {-273.8f, 66}, {698.76f, 132}},
    {{789.3f, 70}, {783.35f, 106}, {720.58f, 88}, {-273.8f, 84}, {781.58f, 148}},
    {{860.28f, 84}, {835.75f, 118}, {778.28f, 94}, {-273.8f, 84}, {835.66f, 162}},
}};

// Each blow leaves the nail shorter.
constexpr float kNailHeightAfterBlow[3] = {0.8f, 0.7f, 0.6f};

const std::vector<Vec2> kStillTrees = {{178.31f, 333}, {222.25f, 339}, {266.2f, 342}, {556.06f, 368},
                                       {603.38f, 366}, {655.77f, 362}, {700.56f, 364}};
// The same seven x places as the still trees, each 15 to 20 points higher, so every still tree is
// paired with a swaying one.
const std::vector<Vec2> kSwayingTrees = {{178.31f, 353}, {222.25f, 358}, {266.2f, 359}, {556.06f, 386},
                                         {603.38f, 381}, {655.77f, 377}, {700.56f, 381}};

// A 100 by 100 square without a picture, kept invisible: it only lends its box to boxesOverlap.
// Neighbouring nail marks overlap, as the first two are just 81 points apart in x.
Sprite* addMark(Node* parent, Vec2 position)
{
    Sprite* mark = Sprite::create();
    mark->setTextureRect(Rect(0, 0, 100, 100));
    mark->setPosition(position);
    mark->setVisible(false);
    parent->addChild(mark, 10);
    return mark;
}

} // namespace

// One row of the last part of the level. It names sprites by pointer to member, so a single static
// table serves the scene and is resolved through this->* when used.
struct CampScene::TentPiece {
    Sprite* CampScene::*sprite;
    // What it is dropped on, and where it then stands on the tent.
    Sprite* CampScene::*target;
    Vec2 onTent;
    // Where it goes when it is let go short of its target, and whether that is heard.
    Vec2 letGo;
    bool heardGoingBack;
    // The stick that then rises to where the sticks wait; none after the last.
    Sprite* CampScene::*risesNext;
};

// The rows stand in the order the pieces are placed, and tentPieceStates uses the same index. The
// door has a mark of its own, while the sticks are dropped on the tent itself.
const CampScene::TentPiece CampScene::kTentPieces[] = {
    {&CampScene::door, &CampScene::doorZone, kDoorOnTent, kDoorWaiting, true, &CampScene::stick1},
    {&CampScene::stick1, &CampScene::tent, kStick1OnTent, kStickLetGo, true, &CampScene::stick2},
    {&CampScene::stick2, &CampScene::tent, kStick2OnTent, kStickLetGo, false, nullptr},
};

bool CampScene::init()
{
    if (!initFrame()) {
        return false;
    }
    // Of the pieces to handle, only the folded tent starts out in view; the others wait below the
    // screen or far to the right until their step brings them in.
    addCampSite();
    addTrees();
    addTent();
    addNailsAndMarks();
    addHammer();
    addPump();
    addDoorAndSticks();
    createNextBackMenu();
    createHiddenFirework();
    return true;
}

void CampScene::addCampSite()
{
    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    // The sky and the clouds share z 0 and the background has z 1, so the clouds pass behind the
    // landscape.
    background = addSprite(this, "camp/bg.png", 1, centre);
    sky = addSprite(this, "camp/sky.png", 0, centre);
    cloud1 = addSprite(this, "camp/cloud-2.png", 0, {782.54f, 548});
    cloud1->runAction(drifting(25, {-100, 548}, 30, {1000, 548}));
    cloud2 = addSprite(this, "camp/clous.png", 0, {100.54f, 518});
    cloud2->runAction(drifting(30, {1100, 528}, 30, {-100, 528}));
}

void CampScene::addTrees()
{
    for (Vec2 place : kStillTrees) {
        trees3.pushBack(addTree(this, "camp/tree/3.png", 2, place));
    }
    for (Vec2 place : kSwayingTrees) {
        Sprite* tree = addTree(this, "camp/tree/4.png", 2, place);
        tree->runAction(swaying(3, 3));
        trees4.pushBack(tree);
    }
    forest = addSprite(this, "camp/trees.png", 2, {464.79f, 338});
}

void CampScene::addTent()
{
    // The tent has z 5; nails, door and sticks at 6 show in front of it, and arrow, hammer and
    // pump at 10 in front of those.
    tent = addSprite(this, "camp/camp/1.png", 5, kTentPlace);
    pointerArrow = addSprite(this, "camp/arrow.png", 10, kArrowAtFoldedTent);
    pointerArrow->runAction(pointing());
}

void CampScene::addNailsAndMarks()
{
    for (Sprite*& nail : nails) {
        nail = addSprite(this, "camp/camp/nail.png", 6, kNailBelowScreen);
    }
    for (std::size_t k = 0; k < kNailCount; ++k) {
        nailZones[k] = addMark(this, kNailPlaces[k].mark);
    }
}

void CampScene::addHammer()
{
    // Held by the end of its grip, which is also what it turns about.
    hammer = addSprite(this, "camp/camp/hamer.png", 10, kHammerBelowScreen);
    hammer->setAnchorPoint({0.2f, 0.2f});
}

void CampScene::addPump()
{
    pump = addSprite(this, "camp/pump 2.png", 10, kPumpAway);
    // Children of the pump, so they travel with it; the negative z draws them behind its body.
    pumpHandle = addSprite(pump, "camp/handlePump.png", -10, {244.2f, 188});
    pumpSpring = addSprite(pump, "camp/spring.png", -10, {245.89f, 160});
}

void CampScene::addDoorAndSticks()
{
    door = addSprite(this, "camp/camp/door.png", 6, kDoorBelowScreen);
    stick1 = addSprite(this, "camp/camp/stick.png", 6, kStick1BelowScreen);
    stick2 = addSprite(this, "camp/camp/stick.png", 6, kStick2BelowScreen);
    doorZone = addMark(this, {694.65f, 300});
}

// Every rule is tested on every touch, each on its own: the flags keep
// all but the open step's rules quiet. The hammer's rules come between the
// first nail's and the others'.
bool CampScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    // A tap that opens the tent cannot also take the first nail: the nail has just begun to rise,
    // and takeable refuses a piece with a running action.
    tapFoldedTent(location);
    takeNail(0, location);
    takeHammer(location);
    for (std::size_t k = 1; k < kNailCount; ++k) {
        takeNail(k, location);
    }
    pushPumpHandle(location);
    for (std::size_t piece = 0; piece < kTentPieceCount; ++piece) {
        takeTentPiece(piece, location);
    }
    return true;
}

void CampScene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    dragNail(0, location);
    dragHammer(location);
    for (std::size_t k = 1; k < kNailCount; ++k) {
        dragNail(k, location);
    }
    for (std::size_t piece = 0; piece < kTentPieceCount; ++piece) {
        dragTentPiece(piece, location);
    }
}

// The end of any touch sends back whatever is held and not yet in place.
void CampScene::onTouchEnded(Touch*, Event*)
{
    for (std::size_t piece = 0; piece < kTentPieceCount; ++piece) {
        putTentPieceBack(piece);
    }
    for (std::size_t k = 0; k < kNailCount; ++k) {
        putNailBack(k);
    }
    putHammerBack();
}

bool CampScene::takeable(const Sprite* piece, Vec2 location)
{
    // A piece on its way is out of reach; otherwise the finger and the running move would both set
    // its position.
    return piece->getNumberOfRunningActions() == 0 && hitToTake(piece, location);
}

void CampScene::tapFoldedTent(Vec2 location)
{
    if (tentTapped || !hit(tent, location)) {
        return;
    }
    playTapSound();
    hideArrow();
    tentTapped = true;
    changetexture(tent, "camp/camp/2.png");
    nailRises(0);
}

void CampScene::takeNail(std::size_t nail, Vec2 location)
{
    if (!nailStates[nail].placed && takeable(nails[nail], location)) {
        playTapSound();
        nailStates[nail].grabbed = true;
    }
}

void CampScene::dragNail(std::size_t nail, Vec2 location)
{
    // grabbed stays set after the nail is placed, so placed is what ends the dragging and keeps
    // putNailBack from pulling the nail out again.
    if (!nailStates[nail].grabbed || nailStates[nail].placed) {
        return;
    }
    followFinger(nails[nail], location);
    // Only its own mark takes a nail.
    if (boxesOverlap(nails[nail], nailZones[nail])) {
        placeNail(nail);
    }
}

void CampScene::putNailBack(std::size_t nail)
{
    if (nailStates[nail].grabbed && !nailStates[nail].placed) {
        playEffect(kToolBackSound);
        nailStates[nail].grabbed = false;
        nails[nail]->setPosition(kRisenTool);
    }
}

void CampScene::placeNail(std::size_t nail)
{
    playEffect(kPlacedSound);
    hideArrow();
    // From here on the nail ignores fingers and counts as a target for the hammer, which starts
    // rising below.
    nailStates[nail].placed = true;
    nails[nail]->setPosition(kNailPlaces[nail].placed);
    celebrate(kStarSound);
    hammerRises();
}

void CampScene::hammerRises()
{
    hammer->runAction(
        Sequence::create({MoveTo::create(2, kRisenTool), CallFunc::create(this, &CampScene::hammerReady)}));
}

// The arrow still stands over the mark of the nail just placed.
void CampScene::hammerReady()
{
    showArrow();
    hammerLocked = false;
}

void CampScene::takeHammer(Vec2 location)
{
    // The lock does for the hammer what takeable does for the nails: hammerReady opens it only
    // when the rise is over.
    if (!hammerLocked && hitToTake(hammer, location)) {
        playTapSound();
        hammerGrabbed = true;
    }
}

// Once taken, the hammer follows every finger that moves while it is free,
// until a touch ends.
void CampScene::dragHammer(Vec2 location)
{
    if (!hammerGrabbed || hammerLocked) {
        return;
    }
    followFinger(hammer, location);
    for (std::size_t k = 0; k < kNailCount; ++k) {
        // At most one nail is placed and not yet hammered, because the next one rises only after a
        // strike. So overlapping marks cannot make the hammer hit the wrong nail.
        if (nailStates[k].placed && !nailStates[k].hammered && boxesOverlap(hammer, nailZones[k])) {
            strikeNail(k);
        }
    }
}

void CampScene::putHammerBack()
{
    // A finger lifted during a strike must not move the hammer, which then belongs to its
    // sequence.
    if (hammerGrabbed && !hammerLocked) {
        playEffect(kToolBackSound);
        hammerGrabbed = false;
        hammer->setPosition(kRisenTool);
    }
}

// The hammer goes to the nail, strikes it three times and leaves to the
// left; then the next nail rises, or after the last one the pump comes.
void CampScene::strikeNail(std::size_t nail)
{
    hideArrow();
    nailStates[nail].hammered = true;
    // Keeps fingers from dragging the hammer away during the sequence; it stays locked until
    // hammerReady, after the next nail is placed.
    hammerLocked = true;

    const NailPlaces& places = kNailPlaces[nail];
    std::vector<Action*> blows = {MoveTo::create(1, places.strike)};
    // One second to reach the nail, then 0.1 s down and 0.5 s up for each blow: the blows fall
    // 1.1, 1.7 and 2.3 s after the start. nail and count are captured by value, since the
    // call-backs run after this loop is over.
    for (int count = 1; count <= 3; ++count) {
        blows.push_back(RotateTo::create(0.1f, 20));
        blows.push_back(CallFunc::create([this, nail, count] { blow(nail, count); }));
        blows.push_back(RotateTo::create(0.5f, 0));
    }
    Action* leave = MoveTo::create(1, places.exit);
    // A move of no duration: out of sight on the left, the hammer jumps below the screen, ready to
    // rise again.
    Action* backBelowScreen = MoveTo::create(0, kHammerBelowScreen);
    // The second nail waits until the hammer is gone; later nails, and the pump, set off as it
    // begins to leave. The hammer needs 1 s to leave and a nail 2 s to rise, so the hammer is back
    // below the screen before the nail can be taken and hammerRises called.
    if (nail == 0) {
        blows.insert(blows.end(), {leave, backBelowScreen, CallFunc::create([this] { nailRises(1); })});
    } else if (nail + 1 < kNailCount) {
        blows.insert(blows.end(), {CallFunc::create([this, nail] { nailRises(nail + 1); }), leave, backBelowScreen});
    } else {
        blows.insert(blows.end(), {CallFunc::create(this, &CampScene::pumpArrives), leave, backBelowScreen});
    }
    hammer->runAction(Sequence::create(blows));
}

void CampScene::blow(std::size_t nail, int count)
{
    // The scale is set and not multiplied: count 1 gives 0.8 of the full height and count 3 gives
    // 0.6.
    nails[nail]->setScaleY(kNailHeightAfterBlow[count - 1]);
    playEffect(kHammerSound);
    if (count == 3) {
        celebrate(kStarSound);
    }
}

void CampScene::nailRises(std::size_t nail)
{
    const Vec2 arrow = kNailPlaces[nail].arrow;
    // The arrow appears only when the nail has arrived, and it points at the mark, not at the
    // nail.
    nails[nail]->runAction(
        Sequence::create({MoveTo::create(2, kRisenTool), CallFunc::create([this, arrow] { showArrowAt(arrow); })}));
}

void CampScene::pumpArrives()
{
    pump->runAction(
        Sequence::create({MoveTo::create(2, kPumpAtTent), CallFunc::create(this, &CampScene::pumpArrived)}));
}

void CampScene::pumpArrived()
{
    showArrowAt(kArrowAtPumpHandle);
    pumpLocked = false;
}

void CampScene::pushPumpHandle(Vec2 location)
{
    if (pumpLocked || !hit(pumpHandle, location)) {
        return;
    }
    playTapSound();
    ++pumpCount;
    log("count %d", pumpCount);
    // Locked for the whole stroke, so pumpCount cannot change before inflate reads it, and the
    // position read below is the handle's rest. A second push halfway would take a lowered handle
    // for the top.
    pumpLocked = true;
    hideArrow();

    const Vec2 up = pumpHandle->getPosition();
    const Vec2 down = up - Vec2(0, kPumpStroke);
    std::vector<Action*> stroke = {MoveTo::create(0.3f, down), CallFunc::create(this, &CampScene::inflate),
                                   MoveTo::create(0.1f, up)};
    // Strokes one and two unlock the handle again. The third does not, so there is no fourth; the
    // pump leaves 1.4 s after that push, which gives a second to see the full tent.
    if (pumpCount < 3) {
        stroke.push_back(CallFunc::create(this, &CampScene::pumpStrokeDone));
    } else {
        stroke.push_back(DelayTime::create(1));
        stroke.push_back(CallFunc::create(this, &CampScene::pumpLeaves));
    }
    pumpHandle->runAction(Sequence::create(stroke));
}

// Each stroke blows the tent up a little more.
void CampScene::inflate()
{
    static const char* const kInflated[] = {"camp/camp/3.png", "camp/camp/4.png", "camp/camp/5.png"};
    // The count picks the picture, 1 giving 3.png and 3 giving 5.png; the test keeps the index
    // inside the table.
    if (pumpCount >= 1 && pumpCount <= 3) {
        changetexture(tent, kInflated[pumpCount - 1]);
    }
}

void CampScene::pumpStrokeDone()
{
    pumpLocked = false;
    showArrow();
}

void CampScene::pumpLeaves()
{
    if (pumpDone) {
        return;
    }
    pumpDone = true;
    // The pump leaves and the door rises at the same time, both in 2 s.
    pump->runAction(MoveTo::create(2, kPumpAway));
    door->runAction(
        Sequence::create({MoveTo::create(2, kDoorWaiting), CallFunc::create(this, &CampScene::doorArrived)}));
}

void CampScene::doorArrived() { showArrowAt(kArrowAtDoorMark); }

void CampScene::takeTentPiece(std::size_t piece, Vec2 location)
{
    // The sticks are kept in order by where they are: each lies far below the screen until the
    // piece before it is placed.
    if (!tentPieceStates[piece].placed && takeable(this->*kTentPieces[piece].sprite, location)) {
        tentPieceStates[piece].grabbed = true;
    }
}

// The door hides the arrow over its mark; a stick finds it hidden already.
void CampScene::dragTentPiece(std::size_t piece, Vec2 location)
{
    PieceState& state = tentPieceStates[piece];
    if (!state.grabbed || state.placed) {
        return;
    }
    const TentPiece& row = kTentPieces[piece];
    Sprite* sprite = this->*row.sprite;
    followFinger(sprite, location);
    // Touching the target with any part of the box is enough; the piece then jumps to its exact
    // place on the tent.
    if (boxesOverlap(sprite, this->*row.target)) {
        playEffect(kPlacedSound);
        hideArrow();
        state.placed = true;
        sprite->setPosition(row.onTent);
        // The door sends up stick1 and stick1 sends up stick2. The last row has no follower, which
        // is also the sign that the tent is finished and next may be shown.
        if (row.risesNext) {
            (this->*row.risesNext)->runAction(MoveTo::create(2, kStickWaiting));
        }
        celebrate(kStarSound);
        if (!row.risesNext) {
            nextButton->setVisible(true);
        }
    }
}

void CampScene::putTentPieceBack(std::size_t piece)
{
    PieceState& state = tentPieceStates[piece];
    // Every touch end asks this of all three pieces; only one that is held and not yet placed
    // reacts.
    if (state.grabbed && !state.placed) {
        const TentPiece& row = kTentPieces[piece];
        if (row.heardGoingBack) {
            playEffect(kToolBackSound);
        }
        state.grabbed = false;
        (this->*row.sprite)->setPosition(row.letGo);
    }
}

void CampScene::showArrow() { pointerArrow->setVisible(true); }

void CampScene::showArrowAt(Vec2 place)
{
    pointerArrow->setPosition(place);
    showArrow();
}

void CampScene::hideArrow() { pointerArrow->setVisible(false); }

// The step's piece once it has come into view and stands still; nothing
// while a piece rises, the hammer strikes or the pump moves.
const Node* CampScene::hintTarget()
{
    auto waiting = [](const Sprite* piece) -> const Node* {
        // Standing still is not enough, as a piece that has not begun to rise stands still too: a
        // nail waits at y -36 and is passed over, and at 36 it is the hint.
        return piece->getNumberOfRunningActions() == 0 && piece->getPositionY() > 0 ? piece : nullptr;
    };
    if (!tentTapped) {
        return tent;
    }
    // Goes through the steps in playing order; the first one not done decides, even when its
    // answer is nothing yet.
    for (std::size_t k = 0; k < kNailCount; ++k) {
        if (!nailStates[k].placed) {
            return waiting(nails[k]);
        }
        if (!nailStates[k].hammered) {
            return hammerLocked ? nullptr : hammer;
        }
    }
    // The count is raised when the handle is pushed, so from the third push on the search goes on
    // to the door, which gives no hint until it has risen.
    if (pumpCount < 3) {
        return pumpLocked ? nullptr : pumpHandle;
    }
    for (std::size_t piece = 0; piece < kTentPieceCount; ++piece) {
        if (!tentPieceStates[piece].placed) {
            return waiting(this->*kTentPieces[piece].sprite);
        }
    }
    return nullptr;
}
