/*
 * Runs the campfire as a chain of steps held in flags, not in one state variable. init builds the
 * sprites up front, hiding those that a later step reveals. Each touch handler tries its rules in
 * turn, and the flags decide which one acts. placePiece moves the chain on, and the last piece
 * sends in the match box, whose actions end in matchBoxArrived and, after a tap, in matchLit;
 * lightFire then closes the chain. One index k runs through kPieces, picked and placed and, by way
 * of loosePiece and slotOf, through the sprite lists, so all of them must keep the same order.
 */
#include "FireScene.h"

#include "levels/common/Sounds.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

#include <optional>

using namespace engine;

namespace {

// One row per piece, and the row number is the turn. pointerAfter belongs to the following row's
// loose place: row 0 holds (401.3, 324), which is 50 above row 1's loose stone at (401.38, 274).
// Moving a loose piece therefore means changing the row before it too, or kPointerAtFirstStone for
// row 0.
struct Piece {
    const char* image;
    // Where it lies loose, and where it belongs in the campfire.
    Vec2 loose;
    int looseZ;
    Vec2 slot;
    int slotZ;
    // Where the drop arrow points while the piece is dragged.
    Vec2 dropArrowAt;
    // Over the next loose piece, once this one is in.
    std::optional<Vec2> pointerAfter;
};

// In the only order they can be placed: the stones of the ring, then the logs.
const std::array<Piece, FireScene::kPieceCount> kPieces{{
    {"fire/stone/big/1.png", {864.48f, 304}, 8, {504.48f, 150}, 6, {490.87f, 208}, Vec2(401.3f, 324)},
    {"fire/stone/big/2.png", {401.38f, 274}, 8, {499.41f, 102}, 6, {490.87f, 160}, Vec2(889.75f, 106)},
    {"fire/stone/big/3.png", {889.83f, 48}, 8, {563.63f, 72}, 6, {566.93f, 138}, Vec2(247.49f, 80)},
    {"fire/stone/big/7.png", {250.96f, 30}, 8, {641.38f, 62}, 6, {631.16f, 130}, Vec2(364.11f, 228)},
    {"fire/stone/big/6.png", {370.96f, 176}, 7, {695.46f, 80}, 6, {685.24f, 128}, Vec2(588.9f, 242)},
    {"fire/stone/big/5.png", {588.99f, 190}, 6, {715.75f, 114}, 6, {710.59f, 164}, Vec2(279.61f, 366)},
    {"fire/stone/big/4.png", {279.69f, 320}, 5, {717.44f, 152}, 5, {715.66f, 210}, Vec2(671.72f, 350)},
    {"fire/wood/big/1.png", {671.8f, 306}, 8, {616.03f, 132}, 5, {599.04f, 234}, Vec2(879.61f, 244)},
    {"fire/wood/big/2.png", {881.38f, 192}, 8, {609.27f, 128}, 7, {599.04f, 234}, Vec2(453.69f, 224)},
    {"fire/wood/big/3.png", {465.61f, 178}, 8, {604.2f, 164}, 6, {599.04f, 234}, Vec2(306.65f, 134)},
    {"fire/wood/big/4.png", {303.35f, 86}, 8, {595.75f, 128}, 7, {599.04f, 234}, Vec2(321.86f, 362)},
    {"fire/wood/big/5.png", {338.84f, 316}, 8, {626.17f, 156}, 7, {599.04f, 234}, std::nullopt},
}};

// Only the loose pieces are shrunk; the copies in the slots keep their full size, so a piece seems
// to grow when it drops into place.
constexpr float kLooseStoneScale = 0.6f;
constexpr float kLooseLogScale = 0.5f;

struct TreeRow {
    Vec2 still;
    Vec2 swaying;
};

// Each swaying crown stands over its still tree.
constexpr std::array<TreeRow, 15> kTrees{{
    {{178.31f, 333}, {178.31f, 353}}, {{222.25f, 339}, {222.25f, 358}}, {{266.2f, 342}, {266.2f, 359}},
    {{556.06f, 368}, {556.06f, 386}}, {{603.38f, 366}, {603.38f, 381}}, {{655.77f, 362}, {655.77f, 377}},
    {{700.56f, 364}, {700.56f, 381}}, {{744.23f, 364}, {744.23f, 381}}, {{788.17f, 363}, {788.17f, 378}},
    {{835.49f, 363}, {835.49f, 376}}, {{881.97f, 363}, {881.97f, 379}}, {{937.75f, 363}, {937.75f, 379}},
    {{129.01f, 351}, {129.01f, 366}}, {{76.62f, 352}, {76.62f, 370}}, {{314.93f, 379}, {314.93f, 395}},
}};

constexpr Vec2 kPointerAtFirstStone{866.08f, 354};
constexpr Vec2 kDropArrowAtFirstSlot{490.87f, 208};

// Box and match both travel 400 to the left, from 1255.21 to 855.21 and from 1283.94 to 883.94.
// With the same two seconds for both, the match keeps its place relative to the box all the way.
constexpr Vec2 kMatchBoxWaiting{1255.21f, 156};
constexpr Vec2 kMatchBoxReady{855.21f, 156};
constexpr Vec2 kMatchWaiting{1283.94f, 154};
// Where the match lies in the open box, and where it is struck.
constexpr Vec2 kMatchInBox{883.94f, 154};
constexpr Vec2 kMatchStruck{883.94f, 165};
constexpr float kPointerAboveMatchBox = 50;

constexpr Vec2 kFireAt{610.14f, 128};
// The first log is the one the match lights.
constexpr std::size_t kFirstLog = FireScene::kStoneCount;

constexpr const char* kCrackleSound = "sounds/fire_burning.mp3";

} // namespace

bool FireScene::init()
{
    // The frame comes first: addSkyAndGround already reads visibleSize, which belongs to it.
    if (!initFrame()) {
        return false;
    }
    addSkyAndGround();
    addStones();
    addLogs();
    addArrows();
    addTrees();
    addMatchBox();
    createNextBackMenu();
    createHiddenFirework();
    return true;
}

void FireScene::addSkyAndGround()
{
    const Vec2 centre{visibleSize.width / 2, visibleSize.height / 2};
    background = addSprite(this, "fire/bg.png", 1, centre);
    sky = addSprite(this, "fire/sky.png", 0, centre);
    cloud1 = addSprite(this, "camp/cloud-2.png", 0, {782.54f, 548});
    cloud1->runAction(drifting(25, {-100, 548}, 30, {1000, 548}));
    cloud2 = addSprite(this, "camp/clous.png", 0, {100.54f, 518});
    cloud2->runAction(drifting(30, {1100, 528}, 30, {-100, 528}));
    campSprite = addSprite(this, "fire/camp.png", 5, {68.42f, 182});
}

void FireScene::addStones()
{
    // Pushed in the order of kPieces, because slotOf and loosePiece find a stone by its position
    // in the list.
    for (std::size_t k = 0; k < kStoneCount; ++k) {
        stoneSlots.pushBack(addSprite(this, kPieces[k].image, kPieces[k].slotZ, kPieces[k].slot));
    }
    for (std::size_t k = 0; k < kStoneCount; ++k) {
        stones.pushBack(addSprite(this, kPieces[k].image, kPieces[k].looseZ, kPieces[k].loose));
    }
    for (Sprite* stone : stones) {
        stone->setScale(kLooseStoneScale);
    }
    for (Sprite* slot : stoneSlots) {
        slot->setVisible(false);
    }
}

void FireScene::addLogs()
{
    // k counts on from the stones, but the log lists start at zero: piece 7 becomes entry 0 of
    // logs and logSlots.
    for (std::size_t k = kStoneCount; k < kPieceCount; ++k) {
        logSlots.pushBack(addSprite(this, kPieces[k].image, kPieces[k].slotZ, kPieces[k].slot));
    }
    for (std::size_t k = kStoneCount; k < kPieceCount; ++k) {
        Sprite* log = addSprite(this, kPieces[k].image, kPieces[k].looseZ, kPieces[k].loose);
        log->setScale(kLooseLogScale);
        logs.pushBack(log);
    }
    for (Sprite* slot : logSlots) {
        slot->setVisible(false);
    }
}

void FireScene::addArrows()
{
    pointerArrow = addSprite(this, "camp/arrow.png", 10, kPointerAtFirstStone);
    dropArrow = addSprite(this, "camp/arrow.png", 10, kDropArrowAtFirstSlot);
    dropArrow->setVisible(false);
    pointerArrow->runAction(pointing());
    dropArrow->runAction(pointing());
}

void FireScene::addTrees()
{
    for (const TreeRow& row : kTrees) {
        stillTrees.pushBack(addTree(this, "camp/tree/3.png", 2, row.still));
    }
    for (const TreeRow& row : kTrees) {
        Sprite* tree = addTree(this, "camp/tree/4.png", 2, row.swaying);
        tree->runAction(swaying(3, 3));
        swayingTrees.pushBack(tree);
    }
}

void FireScene::addMatchBox()
{
    matchBox = addSprite(this, "fire/match box/1.png", 8, kMatchBoxWaiting);
    matchStick = addSprite(this, "fire/match box/match-stick.png", 9, kMatchWaiting);
    // At the match's head.
    matchFlame = addSprite(matchStick, "fire/a.png", 9, {3.38f, 6});
    // As the match's child, the flame moves with it and disappears with it when lightFire hides
    // the match.
    matchFlame->setVisible(false);
}

// Every rule is tested on every touch, each on its own: the flags keep all
// but the open step's rules quiet.
bool FireScene::onTouchBegan(Touch* touch, Event*)
{
    // No touch can trigger two steps at once: the match box stays locked until all pieces are
    // placed, and the match until the action that openMatchBox starts has ended.
    const Vec2 location = touchLocation(touch);
    pickUpPiece(location);
    openMatchBox(location);
    pickUpMatch(location);
    return true;
}

void FireScene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    dragMatchToWood(location);
    dragPieces(location);
}

void FireScene::onTouchEnded(Touch*, Event*)
{
    putMatchBack();
    putPiecesBack();
}

// Pieces whose turn has not come, and placed ones, stay quiet.
void FireScene::pickUpPiece(Vec2 location)
{
    for (std::size_t k = 0; k < kPieceCount; ++k) {
        if (hitToTake(loosePiece(k), location) && isTurnOf(k)) {
            playTapSound();
            // Picks up at most one piece per touch, since picking does not set placed and so does
            // not open the next turn.
            picked[k] = true;
        }
    }
}

void FireScene::openMatchBox(Vec2 location)
{
    if (matchBoxLocked || !hit(matchBox, location)) {
        return;
    }
    playTapSound();
    pointerArrow->setVisible(false);
    // Locked again at once, so that a second tap cannot start the match's move and matchLit
    // another time.
    matchBoxLocked = true;
    changetexture(matchBox, "fire/match box/2.png");
    matchStick->setVisible(true);
    matchStick->runAction(
        Sequence::create({MoveTo::create(1, kMatchStruck), CallFunc::create(this, &FireScene::matchLit)}));
}

void FireScene::pickUpMatch(Vec2 location)
{
    if (!matchLocked && hitToTake(matchStick, location)) {
        playTapSound();
        matchPicked = true;
    }
}

// Once taken, the match follows any finger until a finger is lifted.
void FireScene::dragMatchToWood(Vec2 location)
{
    if (!matchPicked || matchLocked) {
        return;
    }
    // The drop arrow needs no new position here. It still stands where the last log left it, at
    // (599.04, 234), the spot all five logs share.
    followFinger(matchStick, location);
    dropArrow->setVisible(true);
    pointerArrow->setVisible(false);
    if (boxesOverlap(matchStick, slotOf(kFirstLog))) {
        lightFire();
    }
}

void FireScene::dragPieces(Vec2 location)
{
    for (std::size_t k = 0; k < kPieceCount; ++k) {
        if (!picked[k] || placed[k]) {
            continue;
        }
        Sprite* piece = loosePiece(k);
        followFinger(piece, location);
        dropArrow->setPosition(kPieces[k].dropArrowAt);
        dropArrow->setVisible(true);
        pointerArrow->setVisible(false);
        // The loose piece's box is the scaled one, its place's the full one.
        if (boxesOverlap(piece, slotOf(k))) {
            // Ends the drag in mid-move: placed[k] is set from here on, so later moves and the
            // lifting of the finger skip this piece although picked[k] stays true.
            placePiece(k);
        }
    }
}

void FireScene::putMatchBack()
{
    // After lightFire matchPicked is still true; matchLocked is what keeps a lifted finger from
    // bringing the match and the arrow back.
    if (!matchPicked || matchLocked) {
        return;
    }
    playEffect(kToolBackSound);
    matchPicked = false;
    matchStick->setPosition(kMatchInBox);
    pointerArrow->setVisible(true);
    dropArrow->setVisible(false);
}

void FireScene::putPiecesBack()
{
    for (std::size_t k = 0; k < kPieceCount; ++k) {
        if (!picked[k] || placed[k]) {
            continue;
        }
        playEffect(kToolBackSound);
        picked[k] = false;
        loosePiece(k)->setPosition(kPieces[k].loose);
        // The arrow was only hidden during the drag, not moved, so it reappears over the same
        // piece.
        pointerArrow->setVisible(true);
        dropArrow->setVisible(false);
    }
}

void FireScene::placePiece(std::size_t k)
{
    playEffect(kPlacedSound);
    placed[k] = true;
    loosePiece(k)->setVisible(false);
    slotOf(k)->setVisible(true);
    // The last log has no next piece. The arrow, hidden since the drag began, then stays away
    // until matchBoxArrived puts it over the box.
    if (kPieces[k].pointerAfter) {
        pointerArrow->setPosition(*kPieces[k].pointerAfter);
        pointerArrow->setVisible(true);
    }
    dropArrow->setVisible(false);
    celebrate(kStarSound);
    if (k == kPieceCount - 1) {
        bringMatchBox();
    }
}

// The match travels in the box, out of sight.
void FireScene::bringMatchBox()
{
    matchBox->runAction(
        Sequence::create({MoveTo::create(2, kMatchBoxReady), CallFunc::create(this, &FireScene::matchBoxArrived)}));
    // The match's own move has no callback; the box's equally long one unlocks the next step.
    matchStick->runAction(MoveTo::create(2, kMatchInBox));
    matchStick->setVisible(false);
}

void FireScene::matchBoxArrived()
{
    matchBoxLocked = false;
    // With the box at rest at (855.21, 156) the arrow stands at (855.21, 206). It is not moved
    // again, so matchLit shows it at this same spot.
    pointerArrow->setPosition(matchBox->getPosition() + Vec2(0, kPointerAboveMatchBox));
    pointerArrow->setVisible(true);
}

void FireScene::matchLit()
{
    matchFlame->setVisible(true);
    pointerArrow->setVisible(true);
    // The box slides away alone; the match stays where it was struck until it is taken.
    matchBox->runAction(MoveTo::create(2, kMatchBoxWaiting));
    matchLocked = false;
}

// The crackle is never stopped: it plays on in the scenes that follow, and a
// fire lit again on a later visit keeps the one still playing.
void FireScene::lightFire()
{
    playLoopThatCarriesOn(kCrackleSound);
    nextButton->setVisible(true);
    // Locking the match makes this run once: dragMatchToWood returns early on every later move, so
    // no second fire is added.
    matchLocked = true;
    dropArrow->setVisible(false);
    matchStick->setVisible(false);
    fireParticles = ParticleSystem::create("fire/fire.plist");
    fireParticles->setPosition(kFireAt);
    fireParticles->setScaleY(0.6f);
    fireParticles->setScaleX(1.3f);
    // Layer 10 draws the fire in front of the logs, whose slots lie on layers 5 to 7.
    addChild(fireParticles, 10);
    celebrate(kStarSound);
}

// Pieces are placed strictly in turn, so placed is a run of true values from the front. With
// pieces 0 to 2 in, only k = 3 passes: piece 4 still finds placed[3] false. For k = 0 the first
// test stops the read of placed[k - 1], which would lie outside the array.
bool FireScene::isTurnOf(std::size_t k) const { return !placed[k] && (k == 0 || placed[k - 1]); }

// Expects k below kPieceCount. Piece 9, for example, is logs[2].
Sprite* FireScene::loosePiece(std::size_t k) const { return k < kStoneCount ? stones[k] : logs[k - kStoneCount]; }

Sprite* FireScene::slotOf(std::size_t k) const { return k < kStoneCount ? stoneSlots[k] : logSlots[k - kStoneCount]; }

// The piece whose turn it is, then the match box, then the lit match.
const Node* FireScene::hintTarget()
{
    for (std::size_t k = 0; k < kPieceCount; ++k) {
        if (!placed[k]) {
            return loosePiece(k);
        }
    }
    if (!matchBoxLocked) {
        return matchBox;
    }
    // Null while the box slides in, while the match comes out and once the fire burns: in those
    // phases there is nothing to touch.
    return matchLocked ? nullptr : matchStick;
}
