/*
 * Plays the morning wash as a chain of steps held in `openStep`: every touch event runs through
 * all the rules, which act by the open step and by the tag of their tool. A pick-up sets the tag,
 * a drag moves the tool and tests where it has got to, and a drag, a lift or a delayed callback
 * opens the next step. In between, noStep keeps the tools still while an animation plays. The
 * washbasin's steps are written out singly, the shower's five come from kShowerSteps, and
 * leaveForward leads from one half to the other.
 */
#include "SpaScene.h"

#include "BathroomChild.h"

#include "levels/common/GrabTags.h"
#include "levels/common/Sounds.h"

#include "shell/SceneChain.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sequence.h"

#include <cstdint>
#include <optional>

using namespace engine;

namespace {

// The brush at the teeth, held to scrub.
constexpr int kBrushing = 2;

// Where the hint hand points, step by step.
constexpr Vec2 kHandAtBrush{160, 287};
constexpr Vec2 kHandAtMouthForBrush{529.3f, 323};
constexpr Vec2 kHandAtToothPaste{240.28f, 255};
constexpr Vec2 kHandAtBrushInHand{396.77f, 298};
constexpr Vec2 kHandAtMouthForPastedBrush{521, 318};
constexpr Vec2 kHandAtEmptyGlass{213.24f, 193};
constexpr Vec2 kHandUnderTap{667.2f, 137};
constexpr Vec2 kHandAtTapHandle{723.82f, 272};
constexpr Vec2 kHandAtMouthForGlass{525.23f, 342};
constexpr Vec2 kHandAtTowel{847.04f, 443};

// Where the level itself puts its tools.
constexpr Vec2 kBrushInHandPlace{492.96f, 248};
constexpr Vec2 kBrushOffCanvas{1300, 170};
constexpr Vec2 kBrushAtTheTeeth{700, 170};
constexpr Vec2 kGlassUnderTap{609.61f, 92.18f};
constexpr Vec2 kTowelPlace{843.94f, 386};
constexpr Vec2 kSoapPlace{284.79f, 413};
constexpr Vec2 kShampooPlace{221.41f, 443};
constexpr Vec2 kShowerTowelPlace{860.28f, 427};
constexpr Vec2 kShowerPlace{775.49f, 237};
// The shower's head and handle, in its own points: they stay within reach
// while its hose trails off the bottom of the canvas.
constexpr Rect kShowerHead{0, 1090, 200, 154};

constexpr const char* kBrushingSound = "sounds/toothbrush.mp3";
constexpr const char* kGurglingSound = "sounds/gurgling.mp3";
// Written at every lift while the teeth are brushed or the face dried.
constexpr const char* kLiftLogLine = "brushhhh.....";

} // namespace

// One row of the shower: while `step` is open, rubbing `tool` over `layer` changes that layer. The
// sprites are given as pointers to members because the table is static, while the sprites
// themselves are made only in createNextSceneItems.
struct SpaScene::ShowerStep {
    Step step;
    Sprite* SpaScene::*tool;
    Sprite* SpaScene::*layer;
    // Each rubbing move's change to the layer's opacity, and the opacity at
    // which the layer is done, once the finger is lifted.
    int opacityChange;
    // Compared for equality, so the changes have to land on it exactly: 51 moves of 5 lead from 0
    // to 255, or from 255 to 0.
    std::uint8_t doneAt;
    // The step it opens, with the tool that then pulses; none after the drying.
    Step next;
    Sprite* SpaScene::*pulsingNext;
    // How wet the character is from then on, where that changes.
    std::optional<std::uint8_t> dropsAfter;
    // Where the tool goes back to whenever it is let go.
    Vec2 place;
};

// Soap and shampoo build their foam up; the shower and the towel take foam
// and drops away again.
const SpaScene::ShowerStep SpaScene::kShowerSteps[] = {
    {soapStep, &SpaScene::soap, &SpaScene::soapLayer, +5, 255, rinseSoapStep, &SpaScene::shower, {}, kSoapPlace},
    // Still wet: half the drops before the shampoo.
    {rinseSoapStep, &SpaScene::shower, &SpaScene::soapLayer, -5, 0, shampooStep, &SpaScene::shampoo, 125,
     kShowerPlace},
    {shampooStep, &SpaScene::shampoo, &SpaScene::shampooLayer, +5, 255, rinseShampooStep, &SpaScene::shower, {},
     kShampooPlace},
    {rinseShampooStep, &SpaScene::shower, &SpaScene::shampooLayer, -5, 0, dryStep, &SpaScene::showerTowel, 255,
     kShowerPlace},
    {dryStep, &SpaScene::showerTowel, &SpaScene::dropLayer, -5, 0, noStep, nullptr, {}, kShowerTowelPlace},
};

bool SpaScene::init()
{
    if (!initFrame()) {
        return false;
    }
    addBathroom();
    addCharacter();
    addGlassWithBrushAndPaste();
    addFreshener();
    addTapAndSink();
    addTeethCloseUp();
    addBrushAtTheMouth();
    addHintHand();
    // Has to follow addTapAndSink, because the running water is hung on the tap.
    addRinsing();
    addTowelAndSpray();
    createNextBackMenu();
    createParticles();
    return true;
}

void SpaScene::addBathroom()
{
    background = addSprite(this, "Spa Scene/bg.png", 0, {visibleSize.width / 2, visibleSize.height / 2});
    Sprite* table = addSprite(this, "Spa Scene/table.png", 6, {});
    table->setPosition(visibleSize.width / 2, table->getContentSize().height / 2);
}

void SpaScene::addCharacter()
{
    const BathroomChild child = BathroomChild::add(this);
    // Kept for later steps: the face is hidden during the gurgling, and the open mouth's place is
    // where the glass and the freshener are brought.
    face = child.face;
    mouthClosed = child.mouthClosed;
    mouthOpen = child.mouthOpen;
    mouthOpen->setOpacity(0);
    // The face being washed, over the face itself.
    faceWash = addSheetSprite(child.body, "Spa Scene/character/ani/animation.plist", "f1.png", 6, {148.17f, 807});
    // Hangs on the body beside the face, not on the face, so that it can be seen while gurgle()
    // hides the face.
    faceWash->setVisible(false);
    addSprite(faceWash, "Spa Scene/character/3.png", 2, {143.94f, 40});
}

void SpaScene::addGlassWithBrushAndPaste()
{
    glass = addSprite(this, "Spa Scene/tooth paste/glass.png", 7, {177.75f, 115});
    addSprite(glass, "Spa Scene/tooth paste/glass--plate.png", -2, {61.97f, 124});
    // Brush and tube hang on the glass, behind its picture. Their positions and boxes are
    // therefore in the glass's points, which the drags have to allow for, and hiding the glass
    // hides them too.
    brush = addSprite(glass, "Spa Scene/tooth paste/brush.png", -2, {34.08f, 121});
    toothPaste = addSprite(glass, "Spa Scene/tooth paste/tooth-paste.png", -1, {83.1f, 127});
}

void SpaScene::addFreshener()
{
    freshenerBottle = addSprite(this, "Spa Scene/mouth fresh/bottle-2.png", 7, {835.21f, 114});
    freshenerCap = addSprite(freshenerBottle, "Spa Scene/mouth fresh/cap.png", 7, {43.94f, 155});
}

void SpaScene::addTapAndSink()
{
    tap = addSprite(this, "Spa Scene/water animation/tap/tap.png", 7, {681.41f, 161});
    // The two handles are the tap's two states; exactly one of them is visible at a time, and each
    // is tapped in its own step.
    tapHandleOff = addSprite(tap, "Spa Scene/water animation/tap/handle-1.png", 7, {71.83f, 116});
    tapHandleOn = addSprite(tap, "Spa Scene/water animation/tap/handle-2.png", 7, {86.2f, 129});
    tapHandleOn->setVisible(false);
    sink = addSprite(this, "Spa Scene/sink.png", 8, {506.48f, 64});
}

void SpaScene::addTeethCloseUp()
{
    closeUpWindow = addSprite(this, "Spa Scene/window.png", 7, {505.63f, 285});
    closeUpWindow->setVisible(false);
    teeth = addSprite(this, "Spa Scene/teeth.png", 7, {509.01f, 258});
    teeth->setVisible(false);
    // Dirt, germs and foam hang on the teeth, so they shrink away with them when the close-up
    // closes.
    dirt = addSprite(teeth, "Spa Scene/tooth paste/dirt-hair.png", 1, {140.28f, 64});
    bacteria1 = addSprite(teeth, "Spa Scene/bacterias/1.png", 1, {136.9f, 78});
    bacteria2 = addSprite(teeth, "Spa Scene/bacterias/2.png", 1, {203.66f, 48});
    bacteria3 = addSprite(teeth, "Spa Scene/bacterias/3.png", 1, {54.08f, 68});
    bubble = addSprite(teeth, "Spa Scene/bubble.png", 1, {140.28f, 64});
    bubble->setOpacity(0);
}

void SpaScene::addBrushAtTheMouth()
{
    // Never shown: its box alone tells when the bare brush, and later the paste on the brush, has
    // reached the mouth.
    mouthTarget = addSprite(this, "Spa Scene/character/1.png", 2, {492.96f, 248});
    mouthTarget->setVisible(false);
    brushInHand = addSprite(this, "Spa Scene/tooth paste/brush-2.png", 7, kBrushInHandPlace);
    brushInHand->setVisible(false);
    // Anchored at the bristles' far end, so that it grows along them.
    brushPaste = addSprite(brushInHand, "Spa Scene/tooth paste/paste-for-brush.png", 7, {61.13f, 40});
    brushPaste->setAnchorPoint({1, 0.5f});
    brushPaste->setScaleX(0);
    pasteTube = addSprite(this, "Spa Scene/tooth paste/tooth-paste-3.png", 7, {347.61f, 255});
    pasteTube->setVisible(false);
}

void SpaScene::addHintHand()
{
    hintHand = addSprite(this, "Spa Scene/hand.png", 8, kHandAtBrush);
    hintHand->runAction(pulsing());
}

void SpaScene::addRinsing()
{
    waterGlass = addSheetSprite(this, "Spa Scene/glass/animation.plist", "w1.png", 7, {179.46f, 100.18f});
    waterGlass->setVisible(false);
    tapWater = addSheetSprite(tap, "Spa Scene/water animation/animation.plist", "t1.png", -1, {12.99f, 29.18f});
    tapWater->setVisible(false);
    rinseGlass = addSheetSprite(this, "Spa Scene/animation.plist", "gl1.png", 7, {495.52f, 243.18f});
    rinseGlass->setVisible(false);
    waterSplash = addSprite(this, "Spa Scene/water-splash.png", 7, {499.72f, 306});
    // Kept out of sight by its scale, not its visibility; stopFaceAnim grows it to full size after
    // each gurgling.
    waterSplash->setScale(0);
}

void SpaScene::addTowelAndSpray()
{
    towel = addSprite(this, "Spa Scene/spa/towel.png", 7, kTowelPlace);
    towel->setVisible(false);
    freshenerSpray = addSheetSprite(this, "Spa Scene/mouth fresh/animation.plist", "mf1.png", 7, {578.34f, 300.18f});
    freshenerSpray->setVisible(false);
}

// Every rule is tested on every touch, each on its own: the open step
// keeps all but its own rules quiet.
bool SpaScene::onTouchBegan(Touch* touch, Event*)
{
    // A rule may open the next step while later rules still wait for the same touch: turnTapOff
    // opens glassToMouthStep, and pickUpFullGlass is then tested with the same location. Changing
    // this order changes what a single touch can do.
    const Vec2 location = touchLocation(touch);
    pickUpBrush(location);
    pickUpToothPaste(location);
    pickUpBrushWithPaste(location);
    pickUpBrushAtTheTeeth(location);
    pickUpEmptyGlass(location);
    turnTapOn(location);
    turnTapOff(location);
    pickUpFullGlass(location);
    pickUpTowel(location);
    pickUpFreshener(location);
    pickUpShowerTools(location);
    return true;
}

void SpaScene::onTouchMoved(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    dragBrushToMouth(location);
    squeezePasteOnBrush(location);
    dragBrushWithPasteToMouth(location);
    scrubTeeth(location);
    dragGlassUnderTap(location);
    dragGlassToMouth(location);
    rubFaceWithTowel(location);
    dragFreshenerToMouth(location);
    rubInTheShower(location);
}

void SpaScene::onTouchEnded(Touch*, Event*)
{
    // The tags are cleared first, so the brush is already free when endBrushing hides it. The
    // three endings below look at opacities, not at tags, and so do not depend on this.
    letGoOfBrushAndPaste();
    endBrushing();
    endDryingFace();
    endShowerSteps();
}

void SpaScene::pickUpBrush(Vec2 location)
{
    if (openStep == brushStep && hitToTake(brush, location)) {
        playTapSound();
        brush->setTag(kHeld);
        hintHand->setPosition(kHandAtMouthForBrush);
    }
}

void SpaScene::dragBrushToMouth(Vec2 location)
{
    // The tag is test enough here: it is set only in brushStep, and it is cleared by a lift or on
    // reaching the mouth.
    if (brush->getTag() != kHeld) {
        return;
    }
    followFinger(brush, location);
    // The brush hangs on the glass and the target on the scene, so the brush is compared by its
    // world position, not by its own.
    if (mouthTarget->getBoundingBox().containsPoint(worldPosition(brush))) {
        brush->setVisible(false);
        brush->setTag(kFree);
        brushInHand->setVisible(true);
        openStep = pasteStep;
        pointHintHandAt(kHandAtToothPaste);
    }
}

void SpaScene::pickUpToothPaste(Vec2 location)
{
    if (toothPaste->isVisible() && openStep == pasteStep && hitToTake(toothPaste, location)) {
        playTapSound();
        toothPaste->setTag(kHeld);
        hintHand->setPosition(kHandAtBrushInHand);
    }
}

void SpaScene::squeezePasteOnBrush(Vec2 location)
{
    if (toothPaste->getTag() != kHeld) {
        return;
    }
    followFinger(toothPaste, location);
    // The tube's box is in the glass's points while the paste hangs on the brush in hand, so the
    // paste's place goes to world points first and from there into the glass's.
    if (toothPaste->getBoundingBox().containsPoint(glass->convertToNodeSpace(worldPosition(brushPaste)))) {
        toothPaste->setVisible(false);
        toothPaste->setTag(kFree);
        pasteTube->setVisible(true);
        // Closed for the one second in which the tube slides and the paste grows; activeToothBrush
        // opens the next step when the slide is over.
        openStep = noStep;
        hintHand->setVisible(false);
        pasteTube->runAction(Sequence::create(
            {MoveTo::create(1, {275.77f, 265}), CallFunc::create(this, &SpaScene::activeToothBrush)}));
        // Grows from scale 0 in the same second as the slide, so the paste is complete when the
        // brush can be taken.
        brushPaste->runAction(ScaleTo::create(1, 1.0f));
    }
}

void SpaScene::activeToothBrush()
{
    pasteTube->setVisible(false);
    openStep = brushToMouthStep;
    pointHintHandAt(kHandAtMouthForPastedBrush);
}

void SpaScene::pickUpBrushWithPaste(Vec2 location)
{
    if (brushInHand->isVisible() && openStep == brushToMouthStep && hitToTake(brushInHand, location)) {
        playTapSound();
        brushInHand->setTag(kHeld);
    }
}

void SpaScene::dragBrushWithPasteToMouth(Vec2 location)
{
    if (brushInHand->getTag() != kHeld || openStep != brushToMouthStep) {
        return;
    }
    followFinger(brushInHand, location);
    // The paste has to reach the mouth, not the middle of the brush.
    if (mouthTarget->getBoundingBox().containsPoint(worldPosition(brushPaste))) {
        brushInHand->setVisible(false);
        hintHand->setVisible(false);
        brushInHand->setTag(kFree);
        // Out of sight on the right, to slide in over the close-up.
        brushInHand->setPosition(kBrushOffCanvas);
        closeUpWindow->setVisible(true);
        teeth->setVisible(true);
        // Nothing can be taken until showToothBrush runs a second later.
        openStep = noStep;
        runAction(after(1, CallFunc::create(this, &SpaScene::showToothBrush)));
        glass->setVisible(false);
    }
}

void SpaScene::showToothBrush()
{
    brushInHand->setVisible(true);
    brushInHand->runAction(MoveTo::create(1, kBrushAtTheTeeth));
    // Open from the start of the slide, so the brush can be taken while it is still coming in.
    openStep = brushingStep;
}

void SpaScene::pickUpBrushAtTheTeeth(Vec2 location)
{
    if (brushInHand->isVisible() && openStep == brushingStep && hitToTake(brushInHand, location)) {
        playTapSound();
        // A tag of its own keeps scrubbing apart from carrying the brush to the mouth, which asks
        // for kHeld on the same sprite.
        brushInHand->setTag(kBrushing);
    }
}

void SpaScene::scrubTeeth(Vec2 location)
{
    if (brushInHand->getTag() != kBrushing || openStep != brushingStep) {
        return;
    }
    followFinger(brushInHand, location);
    if (teeth->getBoundingBox().containsPoint(worldPosition(brushPaste))) {
        // Started again on every stroke over the teeth.
        stopEffect(brushSoundId);
        brushSoundId = playEffect(kBrushingSound, true);
        // Each move over the teeth counts once, however long it is. Foam from 0 and germs from
        // full opacity meet their ends together after 51 moves, which is why endBrushing needs to
        // look at the foam alone.
        changeOpacity(bubble, +5);
        for (Sprite* germ : {dirt, bacteria1, bacteria2, bacteria3}) {
            changeOpacity(germ, -5);
        }
    }
}

// The towel and the freshener keep their tag (see above).
void SpaScene::letGoOfBrushAndPaste()
{
    for (Sprite* tool : {brush, toothPaste, brushInHand}) {
        // A hidden tool needs nothing here: the drag that hid it has already freed its tag.
        if (tool->isVisible()) {
            tool->setTag(kFree);
        }
    }
}

// Lifting before the foam is full leaves everything, the brushing sound
// included, as it is.
void SpaScene::endBrushing()
{
    if (openStep != brushingStep) {
        return;
    }
    // Looked at only when the finger lifts, so scrubbing may go on after the foam is full.
    if (bubble->getOpacity() == 255) {
        stopEffect(brushSoundId);
        brushInHand->setVisible(false);
        openStep = noStep;
        // Counted from the lift: the foam fades until 1 s, the close-up and the teeth shrink until
        // 1.7 s, when showGlass opens the next step, and at 2 s the mouths change over.
        bubble->runAction(FadeOut::create(1));
        closeUpWindow->runAction(after(1, ScaleTo::create(0.7f, 0)));
        teeth->runAction(Sequence::create(
            {DelayTime::create(1), ScaleTo::create(0.7f, 0), CallFunc::create(this, &SpaScene::showGlass)}));
        // The mouth opens for the rinse once the close-up has gone.
        mouthClosed->runAction(after(2, FadeOut::create(0)));
        mouthOpen->runAction(after(2, FadeIn::create(0)));
    }
    log("%s", kLiftLogLine);
}

void SpaScene::showGlass()
{
    celebrate();
    waterGlass->setVisible(true);
    // From here the hand, the glass and the open step belong together: the glass can be taken only
    // while it is visible and this step is open.
    openStep = glassToTapStep;
    pointHintHandAt(kHandAtEmptyGlass);
}

void SpaScene::pickUpEmptyGlass(Vec2 location)
{
    if (waterGlass->isVisible() && openStep == glassToTapStep && hitToTake(waterGlass, location)) {
        playTapSound();
        waterGlass->setTag(kHeld);
        hintHand->setPosition(kHandUnderTap);
    }
}

void SpaScene::dragGlassUnderTap(Vec2 location)
{
    // A lift does not free the glass, so until it meets the tap any later finger moves it on
    // without a new pick-up.
    if (waterGlass->getTag() != kHeld || openStep != glassToTapStep) {
        return;
    }
    followFinger(waterGlass, location);
    if (boxesOverlap(waterGlass, tap)) {
        // Freed here so that the full glass has to be picked up anew; with the tag left on, it
        // would follow any finger as soon as glassToMouthStep opens.
        waterGlass->setTag(kFree);
        waterGlass->setPosition(kGlassUnderTap);
        hintHand->setPosition(kHandAtTapHandle);
        openStep = tapOnStep;
    }
}

void SpaScene::turnTapOn(Vec2 location)
{
    if (openStep == tapOnStep && hit(tapHandleOff, location)) {
        playTapSound();
        tapHandleOff->setVisible(false);
        tapHandleOn->setVisible(true);
        tapWater->setVisible(true);
        // Closed while the glass fills, so that the tap cannot be turned off before stopWaterAnim
        // allows it three seconds later.
        openStep = noStep;
        hintHand->setVisible(false);
        waterGlass->runAction(animation("w%d.png", 6, 0.4f));
        tapWater->runAction(RepeatForever::create(animation("t%d.png", 3, 0.2f)));
        runAction(after(3, CallFunc::create(this, &SpaScene::stopWaterAnim)));
    }
}

// Stops no water, whatever its name says: it only lets the handle be used again. The water runs
// until the child turns the tap off.
void SpaScene::stopWaterAnim()
{
    pointHintHandAt(kHandAtTapHandle);
    openStep = tapOffStep;
}

void SpaScene::turnTapOff(Vec2 location)
{
    if (openStep == tapOffStep && hit(tapHandleOn, location)) {
        playTapSound();
        tapHandleOn->setVisible(false);
        tapHandleOff->setVisible(true);
        tapWater->setVisible(false);
        // The water's animation repeats forever and would go on running on the hidden sprite.
        tapWater->stopAllActions();
        openStep = glassToMouthStep;
        hintHand->setVisible(false);
    }
}

void SpaScene::pickUpFullGlass(Vec2 location)
{
    if (waterGlass->isVisible() && openStep == glassToMouthStep && hitToTake(waterGlass, location)) {
        playTapSound();
        waterGlass->setTag(kHeld);
        pointHintHandAt(kHandAtMouthForGlass);
    }
}

void SpaScene::dragGlassToMouth(Vec2 location)
{
    if (waterGlass->getTag() != kHeld || openStep != glassToMouthStep) {
        return;
    }
    followFinger(waterGlass, location);
    // Tested the other way round from the brush: the tool's box has to contain the middle of the
    // mouth.
    if (waterGlass->getBoundingBox().containsPoint(worldPosition(mouthOpen))) {
        waterGlass->setVisible(false);
        hintHand->setVisible(false);
        openStep = noStep;
        rinseGlass->setVisible(true);
        rinseGlass->runAction(
            Sequence::create({animation("gl%d.png", 3, 0.4f), CallFunc::create(this, &SpaScene::hideGlass)}));
    }
}

void SpaScene::hideGlass()
{
    // The first of the two ways into gurgle(); the freshener's hideMouthFresh is the other.
    rinseGlass->setVisible(false);
    gurgle();
}

void SpaScene::pickUpTowel(Vec2 location)
{
    if (towel->isVisible() && openStep == towelStep && hitToTake(towel, location)) {
        playTapSound();
        towel->setTag(kHeld);
        hintHand->setVisible(false);
    }
}

// The towel keeps its tag once touched: for as long as a drying is open,
// any finger moves it.
void SpaScene::rubFaceWithTowel(Vec2 location)
{
    if (towel->getTag() != kHeld || openStep != towelStep) {
        return;
    }
    followFinger(towel, location);
    if (boxesOverlap(towel, waterSplash)) {
        changeOpacity(waterSplash, -5);
    }
}

void SpaScene::endDryingFace()
{
    if (openStep != towelStep) {
        return;
    }
    // Like the foam, tested only on a lift. stopFaceAnim sets the splash back to 255 before
    // showTowel opens this step again, so the 0 left from the first drying cannot end the second.
    if (waterSplash->getOpacity() == 0) {
        ++towelCount;
        towel->setVisible(false);
        // The count tells the two dryings apart: after the first, which follows the rinse, the
        // freshener opens; after the second, which follows the freshener, the washbasin is done
        // and next is shown.
        if (towelCount == 1) {
            freshenerBottle->runAction(pulsing());
            openStep = freshenerStep;
        } else {
            openStep = noStep;
            nextButton->setVisible(true);
        }
        celebrate();
    }
    log("%s", kLiftLogLine);
}

void SpaScene::pickUpFreshener(Vec2 location)
{
    if (freshenerBottle->isVisible() && openStep == freshenerStep && hitToTake(freshenerBottle, location)) {
        playTapSound();
        freshenerBottle->stopAllActions();
        // The pulse may have been stopped at any size, so the scale is put back by hand.
        freshenerBottle->setScale(1.0f);
        freshenerBottle->setTag(kHeld);
    }
}

void SpaScene::dragFreshenerToMouth(Vec2 location)
{
    if (freshenerBottle->getTag() != kHeld || openStep != freshenerStep) {
        return;
    }
    followFinger(freshenerBottle, location);
    if (freshenerBottle->getBoundingBox().containsPoint(worldPosition(mouthOpen))) {
        freshenerBottle->setVisible(false);
        hintHand->setVisible(false);
        // Closed from here through spray, gurgling and splash, until showTowel opens the second
        // drying.
        openStep = noStep;
        freshenerSpray->setVisible(true);
        freshenerSpray->runAction(
            Sequence::create({animation("mf%d.png", 3, 0.4f), CallFunc::create(this, &SpaScene::hideMouthFresh)}));
    }
}

void SpaScene::hideMouthFresh()
{
    freshenerSpray->stopAllActions();
    freshenerSpray->setVisible(false);
    gurgle();
}

// Played after the rinse and again after the freshener, and it leads both times to the towel: 2 s
// of gurgling, then in stopFaceAnim 0.5 s of waiting and 0.5 s for the splash to grow, so
// showTowel runs about 3 s after this call.
void SpaScene::gurgle()
{
    face->setVisible(false);
    faceWash->setVisible(true);
    gurgleSoundId = playEffect(kGurglingSound, true);
    faceWash->runAction(RepeatForever::create(animation("f%d.png", 2, 0.3f)));
    runAction(after(2, CallFunc::create(this, &SpaScene::stopFaceAnim)));
}

void SpaScene::stopFaceAnim()
{
    stopEffect(gurgleSoundId);
    faceWash->stopAllActions();
    faceWash->setVisible(false);
    face->setVisible(true);
    // The last drying rubbed the splash down to opacity 0 and left it at full size; both have to
    // be reset before it can grow again.
    waterSplash->setOpacity(255);
    waterSplash->setScale(0);
    waterSplash->runAction(Sequence::create(
        {DelayTime::create(0.5f), ScaleTo::create(0.5f, 1.0f), CallFunc::create(this, &SpaScene::showTowel)}));
}

void SpaScene::showTowel()
{
    // The first drying left the towel wherever the finger had taken it.
    towel->setPosition(kTowelPlace);
    towel->setVisible(true);
    pointHintHandAt(kHandAtTowel);
    openStep = towelStep;
}

// The same button serves twice: the first press builds the shower in this scene, the second
// follows the chain to the next level. It stays hidden in between until the last shower step shows
// it again.
void SpaScene::leaveForward()
{
    playTapSound();
    nextButton->setVisible(false);
    ++stage;
    if (stage == 1) {
        createNextSceneItems();
    } else if (stage == 2) {
        follow(chainLinkOf("SpaScene").forward);
    }
}

void SpaScene::createNextSceneItems()
{
    // The washbasin's other sprites stay where they are, covered by the new backdrop, so whatever
    // is added for the shower needs a z above 12 to be seen.
    background->setVisible(false);
    openStep = soapStep;

    // Above everything of the washbasin (z 8 at most).
    addSprite(this, "Spa Scene/spa/bg.png", 12, {visibleSize.width / 2, visibleSize.height / 2});
    Sprite* character = addSprite(this, "Spa Scene/spa/character/ch.png", 15, {529.86f, 345});
    addSprite(character, "Spa Scene/spa/character/eye-ball.png", -2, {72.11f, 171});
    addSprite(character, "Spa Scene/spa/character/eye-lens.png", -1, {72.11f, 171});

    shampoo = addSprite(this, "Spa Scene/spa/shampoo.png", 18, kShampooPlace);
    showerTowel = addSprite(this, "Spa Scene/spa/towel.png", 18, kShowerTowelPlace);
    // Back of the box, soap and front share one z and one place, so this order is what puts the
    // soap inside the box.
    soapBoxBack = addSprite(this, "Spa Scene/spa/soap/soap-box-1.png", 18, kSoapPlace);
    soap = addSprite(this, "Spa Scene/spa/soap/soap.png", 18, kSoapPlace);
    soap->runAction(pulsing());
    soapBoxFront = addSprite(this, "Spa Scene/spa/soap/soap-box-2.png", 18, kSoapPlace);

    // Over the character, in this order, and the shower over them all.
    soapLayer = addSprite(this, "Spa Scene/spa/soap/soap-layer.png", 15, {525.35f, 268});
    // All three layers start at 0: soap and shampoo build theirs up by rubbing, while the drops
    // appear when a rinse is done.
    soapLayer->setOpacity(0);
    shampooLayer = addSprite(this, "Spa Scene/spa/shampoo-layer.png", 15, {530.42f, 427});
    shampooLayer->setOpacity(0);
    dropLayer = addSprite(this, "Spa Scene/spa/drop.png", 15, {528.73f, 342});
    dropLayer->setOpacity(0);
    // Held at its head, near the top-left corner.
    shower = addSprite(this, "Spa Scene/spa/shower.png", 15, kShowerPlace);
    shower->setAnchorPoint({0.1f, 0.9f});

    // Needs the shower sprite, which the particles hang on.
    ShowerParticle();
}

void SpaScene::ShowerParticle()
{
    showerGlow = ParticleSystem::create("particals/showerglow.plist");
    // In the shower head, behind the picture.
    showerGlow->setPosition(50, 1120);
    showerGlow->setScale(1.4f);
    showerGlow->setEmissionRate(2000);
    showerGlow->setRadialAccel(50);
    showerGlow->setBlendAdditive(false);
    shower->addChild(showerGlow, -1);
    // Made ready but silent: turnShowerOn starts the spray with resetSystem, and putShowerBack
    // stops it again.
    showerGlow->stopSystem();
}

void SpaScene::pickUpShowerTools(Vec2 location)
{
    for (const ShowerStep& step : kShowerSteps) {
        Sprite* tool = this->*step.tool;
        // The step is compared before the tool is used. Until the shower is built the tools are
        // null, but then no row's step is open either, so the null is never passed on.
        if (openStep == step.step && hitToTake(tool, location)) {
            if (tool == shower) {
                turnShowerOn();
            } else {
                grab(tool);
            }
        }
    }
}

void SpaScene::rubInTheShower(Vec2 location)
{
    for (const ShowerStep& step : kShowerSteps) {
        if (openStep == step.step) {
            // A rinse row brings the shower together with its own foam, so the same tool takes off
            // soap in one step and shampoo in the other.
            rub(this->*step.tool, this->*step.layer, step.opacityChange, location);
        }
    }
}

// A step that ends here opens the next one before its rule runs; that rule
// then finds its layer untouched and only puts its tool back.
void SpaScene::endShowerSteps()
{
    for (const ShowerStep& step : kShowerSteps) {
        if (openStep != step.step) {
            continue;
        }
        Sprite* layer = this->*step.layer;
        if (layer->getOpacity() == step.doneAt) {
            // The loop runs on with the new step. After the soap is full at 255, the row for its
            // rinse matches in the same pass, finds 255 where it wants 0, and so does not end as
            // well.
            openStep = step.next;
            if (step.pulsingNext) {
                (this->*step.pulsingNext)->runAction(pulsing());
            }
            // Set before the loop reaches the next row: once the shampoo is rinsed off the drops
            // go from 125 to 255, and the drying row then sees wet skin and stays open.
            if (step.dropsAfter) {
                dropLayer->setOpacity(*step.dropsAfter);
            }
            if (step.next == noStep) {
                nextButton->setVisible(true);
            }
            celebrate();
        }
        // Done at every lift, finished or not. What was rubbed so far stays in the layer's
        // opacity, so the child can take the tool again and carry on.
        Sprite* tool = this->*step.tool;
        if (tool == shower) {
            putShowerBack();
        } else {
            tool->setPosition(step.place);
        }
    }
}

void SpaScene::grab(Sprite* tool)
{
    playTapSound();
    // The pulse that pointed the tool out would otherwise go on changing its scale in the child's
    // hand.
    tool->stopAllActions();
    tool->setScale(1.0f);
    tool->setTag(kHeld);
}

// Only one shower sound at a time: a second finger on the shower stops the
// first one's, so that a release always leaves the bathroom quiet.
void SpaScene::turnShowerOn()
{
    playTapSound();
    stopEffect(showerSoundId);
    showerSoundId = playEffect(kShowerSound, true);
    shower->stopAllActions();
    shower->setScale(1.0f);
    shower->setTag(kHeld);
    showerGlow->resetSystem();
}

void SpaScene::putShowerBack()
{
    // Position, spray and sound go back together, so that nothing sprays or sounds from a shower
    // that hangs in its place.
    shower->setPosition(kShowerPlace);
    showerGlow->stopSystem();
    stopEffect(showerSoundId);
}

// A tool keeps its tag once grabbed: while its step is open, any finger
// moves it and rubs.
void SpaScene::rub(Sprite* tool, Sprite* layer, int opacityChange, Vec2 location)
{
    // The tag alone is tested here; that the tool's step is open is for rubInTheShower to have
    // checked.
    if (!tool || tool->getTag() != kHeld) {
        return;
    }
    if (tool == shower) {
        followFinger(shower, location, kShowerHead);
    } else {
        followFinger(tool, location);
    }
    if (boxesOverlap(tool, layer)) {
        changeOpacity(layer, opacityChange);
    }
}

void SpaScene::pointHintHandAt(Vec2 place)
{
    // Also brings the hand back when it was hidden. Where it is already on show, some rules set
    // its position alone.
    hintHand->setPosition(place);
    hintHand->setVisible(true);
}

// The bathroom's own hand points wherever it shows; the waiting hint stands
// in where it is hidden: brushing, the full glass, the towel, the freshener
// and the whole shower.
const Node* SpaScene::hintTarget()
{
    // Once the shower exists the washbasin's hand lies under the new backdrop, so it no longer
    // counts even if it is still marked visible.
    if (hintHand->isVisible() && !shower) {
        return nullptr;
    }
    switch (openStep) {
    case brushingStep:
        return brushInHand;
    case glassToMouthStep:
        return waterGlass;
    case towelStep:
        return towel;
    case freshenerStep:
        return freshenerBottle;
    default:
        break;
    }
    // No row has noStep as its own step, so while an animation plays, or when all is done, the
    // search finds nothing and there is no hint.
    for (const ShowerStep& step : kShowerSteps) {
        if (openStep == step.step) {
            return this->*step.tool;
        }
    }
    return nullptr;
}
