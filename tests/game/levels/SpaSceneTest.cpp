/*
 * Plays the bathroom level with simulated touches and checks what its sprites, sounds, log lines
 * and scene requests show after each step. Every test gets a new fixture object, whose constructor
 * starts the scene, so no progress carries over between tests. Most tests reach their step through
 * playUpTo, which plays forward from the step last recorded; a test that finishes a step by hand
 * has to call nowAt before it calls playUpTo again. Sparkle counts stand for completed steps and
 * add up over a test. Tables of cases hold pointers to the fixture's sprite getters and small
 * predicates, so that one test body covers several tools.
 */
#include "SpaSceneFixture.h"

#include <functional>

using namespace engine;
using namespace spa_test;

namespace {

// Plays the steps through the helpers directly and never through playUpTo, so that it can look at
// states in the middle of a step. The number given to expectSuccesses is the total since the
// start, so it rises from 1 after the brushing to 8 after the last drying; a new step in between
// shifts all the later numbers.
TEST_F(SpaSceneTest, BothHalvesPlayThroughInTheirOrder)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(at(hintHand()), Vec2(160, 287));
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_FALSE(starBurst()->isActive());

    // The brush, from the glass to the mouth.
    bringBrushToMouth();
    EXPECT_EQ(played(kTapSound), 1u);
    EXPECT_FALSE(brush()->isVisible());
    EXPECT_TRUE(brushInHand()->isVisible());
    EXPECT_EQ(at(hintHand()), Vec2(240.28f, 255));

    // The paste onto its bristles: the tube squeezes for a second.
    squeezePaste();
    // The helper has already waited 1.1 seconds, so both tubes are hidden by now: the one that was
    // dragged and the one that did the squeezing. The second is on screen only while it squeezes.
    EXPECT_FALSE(toothPaste()->isVisible());
    EXPECT_FALSE(pasteTube()->isVisible());
    EXPECT_EQ(pasteTube()->getPosition(), Vec2(275.77f, 265));
    EXPECT_EQ(brushPaste()->getScaleX(), 1);
    EXPECT_EQ(at(hintHand()), Vec2(521, 318));
    EXPECT_TRUE(hintHand()->isVisible());

    // The brush with paste to the mouth: the close-up, and the brush slides in.
    bringPastedBrushToMouth();
    EXPECT_TRUE(closeUpWindow()->isVisible());
    EXPECT_TRUE(teeth()->isVisible());
    EXPECT_FALSE(glass()->isVisible());
    EXPECT_FALSE(hintHand()->isVisible());
    EXPECT_TRUE(brushInHand()->isVisible());
    EXPECT_EQ(brushInHand()->getPosition(), Vec2(700, 170));

    // Scrubbing until the foam is full and the dirt and germs are gone.
    strokeWithoutLifting(brushInHand(), brushPaste(), teeth(), 51);
    // Each stroke over the teeth adds 5 to the foam and takes 5 from the dirt and germs, so 51
    // strokes make 51 * 5 = 255, the whole range of an opacity.
    EXPECT_EQ(bubble()->getOpacity(), 255);
    for (Node* germ : germs()) {
        EXPECT_EQ(germ->getOpacity(), 0) << germ->imageName();
    }
    up(at(brushInHand()));
    // The sound is started anew by every stroke that touches the teeth, hence 51 starts for 51
    // strokes, and the lift that completes the brushing silences it.
    EXPECT_EQ(played(kBrushingSound), 51u);
    EXPECT_FALSE(looping(kBrushingSound));
    EXPECT_FALSE(brushInHand()->isVisible());
    EXPECT_EQ(logged(kDoneLog), 1u);
    // The lift ends the brushing, but the success comes only after the closing animation, so the
    // sparkle is still missing here and present 1.8 seconds later.
    EXPECT_EQ(played(kSparkle), 0u);
    harness->seconds(1.8);
    expectSuccesses(1);
    // The closed teeth are recognised by their scale: they shrink to 0.
    EXPECT_EQ(teeth()->getScale(), 0);
    EXPECT_TRUE(waterGlass()->isVisible());
    EXPECT_EQ(at(hintHand()), Vec2(213.24f, 193));

    // The glass under the tap; the tap on, the glass fills, the tap off.
    down(at(waterGlass()));
    // The touch is written out by hand here, where putGlassUnderTap would do it in one go, to see
    // the hint move to the tap while the glass is still held.
    harness->frames(1);
    EXPECT_EQ(at(hintHand()), Vec2(667.2f, 137));
    move(centre(tap()));
    up(centre(tap()));
    // The finger lifts at the middle of the tap, and the glass is then expected at one exact
    // place. The emptyGlass case further down uses the same coordinates to tell that this step has
    // ended.
    EXPECT_EQ(waterGlass()->getPosition(), Vec2(609.61f, 92.18f));
    EXPECT_EQ(at(hintHand()), Vec2(723.82f, 272));
    tapOn(handleOff());
    EXPECT_FALSE(handleOff()->isVisible());
    EXPECT_TRUE(handleOn()->isVisible());
    EXPECT_TRUE(tapWater()->isVisible());
    EXPECT_FALSE(hintHand()->isVisible());
    // The filling is looked at in two parts, 2.4 and then 0.6 seconds. After the first the glass
    // shows its w6.png frame; after all 3 seconds the hint is back at the handle and the tap can
    // be turned off.
    harness->seconds(2.4);
    EXPECT_EQ(waterGlass()->imageName(), "w6.png");
    // Meanwhile the mouth has opened for the rinse.
    EXPECT_EQ(mouthClosed()->getOpacity(), 0);
    EXPECT_EQ(mouthOpen()->getOpacity(), 255);
    harness->seconds(0.6);
    EXPECT_TRUE(hintHand()->isVisible());
    EXPECT_EQ(at(hintHand()), Vec2(723.82f, 272));
    turnTapOff();
    EXPECT_TRUE(handleOff()->isVisible());
    EXPECT_FALSE(handleOn()->isVisible());
    EXPECT_FALSE(tapWater()->isVisible());
    // Hiding the water is not enough: its animation must be stopped too, or it would go on running
    // unseen.
    EXPECT_EQ(tapWater()->getNumberOfRunningActions(), 0u);

    // The full glass to the open mouth: drinking, gurgling, the splash, the towel.
    down(at(waterGlass()));
    harness->frames(1);
    EXPECT_EQ(at(hintHand()), Vec2(525.23f, 342));
    move(at(mouthOpen()));
    up(at(mouthOpen()));
    EXPECT_FALSE(waterGlass()->isVisible());
    EXPECT_TRUE(rinseGlass()->isVisible());
    // The waits of 1.2, 2 and 1 seconds fall between the stages of one chain: the glass is drunk,
    // the gurgling starts and stops, then the splash and towel appear. Changing a duration in the
    // level means moving these points with it.
    harness->seconds(1.2);
    EXPECT_FALSE(rinseGlass()->isVisible());
    EXPECT_FALSE(face()->isVisible());
    EXPECT_TRUE(faceWash()->isVisible());
    EXPECT_TRUE(looping(kGurglingSound));
    harness->seconds(2);
    EXPECT_FALSE(looping(kGurglingSound));
    EXPECT_TRUE(face()->isVisible());
    EXPECT_FALSE(faceWash()->isVisible());
    harness->seconds(1);
    EXPECT_EQ(waterSplash()->getScale(), 1);
    EXPECT_TRUE(towel()->isVisible());
    EXPECT_EQ(at(hintHand()), Vec2(847.04f, 443));

    // The first drying opens the freshener, which pulses.
    EXPECT_EQ(freshenerBottle()->getNumberOfRunningActions(), 0u);
    // The helper makes 51 strokes and lifts. As with the foam, that is just enough to bring the
    // splash from 255 to 0.
    dryFace();
    EXPECT_EQ(waterSplash()->getOpacity(), 0);
    EXPECT_FALSE(towel()->isVisible());
    expectSuccesses(2);
    EXPECT_EQ(freshenerBottle()->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(hintHand()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());

    // The freshener to the mouth: spraying, gurgling, the splash, the towel again.
    down(at(freshenerBottle()));
    harness->frames(1);
    EXPECT_EQ(freshenerBottle()->getNumberOfRunningActions(), 0u);
    // The pulse may be caught at any size when it is stopped, so picking up the bottle also has to
    // bring the scale back to 1.
    EXPECT_EQ(freshenerBottle()->getScale(), 1);
    move(at(mouthOpen()));
    up(at(mouthOpen()));
    EXPECT_FALSE(freshenerBottle()->isVisible());
    EXPECT_TRUE(freshenerSpray()->isVisible());
    harness->seconds(1.2);
    EXPECT_FALSE(freshenerSpray()->isVisible());
    EXPECT_TRUE(looping(kGurglingSound));
    harness->seconds(3.1);
    EXPECT_FALSE(looping(kGurglingSound));
    EXPECT_TRUE(towel()->isVisible());
    // The first drying left the towel over the face, so this shows that it is put back at the side
    // before it is offered again.
    EXPECT_EQ(at(towel()), Vec2(843.94f, 386));

    // The second drying ends the half; the bottle does not pulse again.
    dryFace();
    expectSuccesses(3);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(freshenerBottle()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(logged(kDoneLog), 3u);

    // The first press of next: the shower, in the same scene.
    const std::size_t tapsBefore = played(kTapSound);
    pressNext();
    // Earlier steps have played the tap sound as well, so the press is measured against the count
    // taken just before it.
    EXPECT_EQ(played(kTapSound), tapsBefore + 1);
    EXPECT_EQ(runningScene(), "SpaScene");
    EXPECT_FALSE(nextButton()->isVisible());
    // An assertion that ends the test, because the next line reads through this pointer.
    ASSERT_NE(cubicle(), nullptr);
    EXPECT_EQ(cubicle()->getLocalZOrder(), 12);
    EXPECT_FALSE(picture("Spa Scene/bg.png")->isVisible());
    EXPECT_EQ(soap()->getNumberOfRunningActions(), 1u);
    EXPECT_FALSE(showerGlow()->isActive());

    // Soap.
    rub(soap(), soapLayer(), 51);
    EXPECT_EQ(soapLayer()->getOpacity(), 255);
    expectSuccesses(4);
    EXPECT_EQ(soap()->getPosition(), Vec2(284.79f, 413));
    EXPECT_EQ(shower()->getNumberOfRunningActions(), 1u);

    // Rinsing: spray and sound while the shower is held, both stopped on release.
    strokeWithoutLifting(shower(), shower(), soapLayer(), 51);
    // The strokes leave the finger down, where rub would lift it, since the spray and its sound
    // can be seen only while the shower is held.
    EXPECT_TRUE(showerGlow()->isActive());
    EXPECT_TRUE(looping(kShowerSound));
    EXPECT_EQ(shower()->getNumberOfRunningActions(), 0u);
    up(at(shower()));
    EXPECT_EQ(soapLayer()->getOpacity(), 0);
    expectSuccesses(5);
    EXPECT_FALSE(showerGlow()->isActive());
    EXPECT_FALSE(looping(kShowerSound));
    EXPECT_EQ(shower()->getPosition(), Vec2(775.49f, 237));
    // The drops come in two stages: 125 after the soap is rinsed off, and 255 after the shampoo.
    // The final drying therefore starts from a full layer.
    EXPECT_EQ(dropLayer()->getOpacity(), 125);
    EXPECT_EQ(shampoo()->getNumberOfRunningActions(), 1u);

    // Shampoo, and rinsing again.
    rub(shampoo(), shampooLayer(), 51);
    EXPECT_EQ(shampooLayer()->getOpacity(), 255);
    expectSuccesses(6);
    EXPECT_EQ(shampoo()->getPosition(), Vec2(221.41f, 443));
    EXPECT_EQ(shower()->getNumberOfRunningActions(), 1u);
    rub(shower(), shampooLayer(), 51);
    EXPECT_EQ(shampooLayer()->getOpacity(), 0);
    expectSuccesses(7);
    EXPECT_FALSE(looping(kShowerSound));
    EXPECT_EQ(dropLayer()->getOpacity(), 255);
    EXPECT_EQ(showerTowel()->getNumberOfRunningActions(), 1u);

    // Drying ends the level.
    rub(showerTowel(), dropLayer(), 51);
    EXPECT_EQ(dropLayer()->getOpacity(), 0);
    expectSuccesses(8);
    EXPECT_EQ(showerTowel()->getPosition(), Vec2(860.28f, 427));
    EXPECT_TRUE(nextButton()->isVisible());

    // The second press goes on to the ironing, directly, once that level is there.
    harness->clearEvents();
    // With the events cleared first, the list of sounds below holds what this press caused and
    // nothing from the steps before.
    pressNext();
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_FALSE(nextButton()->isVisible());
    std::vector<std::string> requested;
    // Each scene request is turned into one string of scene and transition, so a single comparison
    // checks the target, the missing transition and that there was just one request.
    for (const TraceEvent& e : harness->eventsNamed("replace")) {
        requested.push_back(e.text("scene") + " " + e.text("transition"));
    }
    EXPECT_EQ(requested, (std::vector<std::string>{"IroningScene none"}));
    EXPECT_EQ(harness->audio().loopingCount(), 0u);
    EXPECT_TRUE(assetProblems().empty());
}

// Lifts after 30 strokes, where the foam stands at 30 * 5 = 150 and the germs at 255 - 150 = 105,
// and then finishes the brushing from there.
TEST_F(SpaSceneTest, BrushingLiftedEarlyOnlyLogsAndTheSoundLoopsUntilTheNextStroke)
{
    playUpTo(Step::Brushing);
    brushTeeth(30);
    EXPECT_EQ(bubble()->getOpacity(), 150);
    for (Node* germ : germs()) {
        EXPECT_EQ(germ->getOpacity(), 105) << germ->imageName();
    }
    EXPECT_EQ(harness->logLines(), (std::vector<std::string>{kDoneLog}));
    // The id names this one playback. The path alone could not tell the old loop from the one that
    // the next stroke starts.
    const unsigned firstSound = lastId(kBrushingSound);
    // Waits longer than the 1.8 seconds a finished brushing needs to close, so a completion
    // started by mistake would show.
    wait(3);
    EXPECT_TRUE(harness->audio().isLooping(firstSound));
    EXPECT_TRUE(teeth()->isVisible());
    EXPECT_EQ(teeth()->getScale(), 1);
    EXPECT_EQ(played(kSparkle), 0u);

    // The next stroke over the teeth restarts it; completion stops it for good.
    strokeWithoutLifting(brushInHand(), brushPaste(), teeth(), 1);
    EXPECT_FALSE(harness->audio().isLooping(firstSound));
    EXPECT_TRUE(looping(kBrushingSound));
    // Together with the single stroke above these are 21 more, and 150 + 21 * 5 = 255 fills the
    // foam exactly.
    strokes(brushInHand(), brushPaste(), teeth(), 20);
    EXPECT_EQ(bubble()->getOpacity(), 255);
    up(at(brushInHand()));
    EXPECT_EQ(harness->audio().loopingCount(), 0u);
    wait(1.8);
    EXPECT_EQ(played(kSparkle), 1u);
}

// The foam is full at the 51st stroke and not one before: a lift after 50
// still leaves the brush in the hand and its sound on; one more stroke, and
// the next lift ends the brushing.
TEST_F(SpaSceneTest, BrushingEndsAtTheFirstLiftWithTheFoamFullAndNotBefore)
{
    // The strokes are those made in this touch, on top of what earlier touches left; the foam is
    // the total after them.
    struct Lift {
        int strokesBefore;
        int foam;
        bool ends;
    };
    playUpTo(Step::Brushing);
    // Both cases run on the same level, so their order matters: 50 strokes give 250, and one more
    // gives 255.
    for (const Lift& lift : {Lift{50, 250, false}, Lift{1, 255, true}}) {
        SCOPED_TRACE(lift.strokesBefore);
        strokeWithoutLifting(brushInHand(), brushPaste(), teeth(), lift.strokesBefore);
        EXPECT_EQ(bubble()->getOpacity(), lift.foam);
        up(at(brushInHand()));
        EXPECT_EQ(brushInHand()->isVisible(), !lift.ends);
        EXPECT_EQ(looping(kBrushingSound), !lift.ends);
        wait(1.8);
        EXPECT_EQ(teeth()->getScale(), lift.ends ? 0 : 1);
        EXPECT_EQ(waterGlass()->isVisible(), lift.ends);
        EXPECT_EQ(played(kSparkle), lift.ends ? 1u : 0u);
    }
}

// Makes 60 strokes, more than the 51 that would finish the brushing, so even a small effect per
// stroke would be seen. The sound stays silent too: it belongs to contact with the teeth and not
// to holding the brush.
TEST_F(SpaSceneTest, StrokesAwayFromTheTeethLeaveThemAsTheyAre)
{
    playUpTo(Step::Brushing);
    down(at(brushInHand()));
    harness->frames(1);
    for (int i = 0; i < 60; ++i) {
        // The finger position is worked out again for each move so that the paste, not the brush's
        // own position, lands on the chosen point.
        move(fingerFor(brushInHand(), brushPaste(), {200, 500 + (i % 2) * 10.0f}));
    }
    up(at(brushInHand()));
    EXPECT_EQ(bubble()->getOpacity(), 0);
    EXPECT_EQ(germs().front()->getOpacity(), 255);
    EXPECT_EQ(played(kBrushingSound), 0u);
}

// Opacity is a byte: a step of 5 next to either end stops at the end
// instead of wrapping round.
TEST_F(SpaSceneTest, RubbingNeverWrapsTheOpacityRound)
{
    // Sets values that 5 does not divide evenly into the range: 253 + 5 would wrap to 2 in a byte,
    // and 3 - 5 to 254. The last germ, left at its normal 255, shows that the step is still 5.
    playUpTo(Step::Brushing);
    bubble()->setOpacity(253);
    germs().front()->setOpacity(3);
    strokeWithoutLifting(brushInHand(), brushPaste(), teeth(), 1);
    EXPECT_EQ(bubble()->getOpacity(), 255);
    EXPECT_EQ(germs().front()->getOpacity(), 0);
    EXPECT_EQ(germs().back()->getOpacity(), 250);
    up(at(brushInHand()));
    // The brushing ends although the last germ is still at 250, so it is the foam that decides.
    // The assertion stops the test here because the steps below need the brushing finished.
    ASSERT_FALSE(brushInHand()->isVisible()) << "full foam ends the brushing";
    wait(1.8);
    // The brushing was done by hand. Without this, playUpTo would start with finishBrushing again
    // on a brush that is already hidden.
    nowAt(Step::EmptyGlass);

    playUpTo(Step::Soap);
    soapLayer()->setOpacity(252);
    rub(soap(), soapLayer(), 1);
    EXPECT_EQ(soapLayer()->getOpacity(), 255);
    soapLayer()->setOpacity(3);
    rub(shower(), soapLayer(), 1);
    EXPECT_EQ(soapLayer()->getOpacity(), 0);
    // The five are the brushing, two dryings of the face, the soap and its rinsing.
    EXPECT_EQ(played(kSparkle), 5u) << "both steps ended with their layer at the end";
}

TEST_F(SpaSceneTest, TheTowelAndTheFreshenerFollowAnyLaterFinger)
{
    playUpTo(Step::Towel);
    // In the first drying the towel has to be touched once before it follows other fingers, and
    // that touch also hides the hint.
    tapOn(towel());
    EXPECT_FALSE(hintHand()->isVisible());
    // A finger that starts on the wall, away from the towel, moves it and dries.
    const Vec2 wall{200, 540};
    down(wall, 3);
    move(wall + Vec2(10, 0), 3);
    // The towel's position jumps to the finger itself; the distance between them at touch down is
    // not kept.
    EXPECT_EQ(at(towel()), wall + Vec2(10, 0));
    strokes(towel(), towel(), waterSplash(), 51, 3);
    // The lift is reported at the wall, far from the splash, and still ends the drying: what
    // counts is the opacity the strokes have left.
    up(wall, 3);
    EXPECT_FALSE(towel()->isVisible());
    EXPECT_EQ(played(kSparkle), 2u);

    // The bottle, once touched and let go, follows too.
    tapOn(freshenerBottle());
    EXPECT_TRUE(freshenerBottle()->isVisible());
    down(wall, 4);
    move(at(mouthOpen()), 4);
    up(at(mouthOpen()), 4);
    EXPECT_TRUE(freshenerSpray()->isVisible());

    // In the second drying the towel follows before it is touched again,
    // and the hint hand, not touched either, stays.
    wait(4.3);
    ASSERT_TRUE(towel()->isVisible());
    const std::size_t taps = played(kTapSound);
    down(wall, 5);
    move(wall, 5);
    EXPECT_EQ(at(towel()), wall);
    EXPECT_TRUE(hintHand()->isVisible());
    strokes(towel(), towel(), waterSplash(), 51, 5);
    up(wall, 5);
    // No tap sound was added, which confirms that the towel was moved without ever being picked
    // up.
    EXPECT_EQ(played(kTapSound), taps);
    EXPECT_TRUE(nextButton()->isVisible());
}

// The early steps are listed in playing order because both are reached on the same level, and
// playUpTo cannot go back.
TEST_F(SpaSceneTest, TheTapHandleWorksOnlyWhenItsTimeHasCome)
{
    const std::vector<std::pair<const char*, Step>> tooEarly = {{"at the start", Step::Brush},
                                                                {"with the glass on the table", Step::EmptyGlass}};
    for (const auto& [when, step] : tooEarly) {
        playUpTo(step);
        harness->clearEvents();
        tapOn(handleOff());
        tapOn(handleOn());
        EXPECT_TRUE(harness->soundsPlayed().empty()) << when;
        EXPECT_TRUE(handleOff()->isVisible()) << when;
        EXPECT_FALSE(tapWater()->isVisible()) << when;
    }

    // With the glass under the tap, on works; off only once the glass is full.
    putGlassUnderTap();
    tapOn(handleOff());
    EXPECT_TRUE(tapWater()->isVisible());
    // Brackets the moment the glass is full: after 2.5 seconds the handle is still ignored, after
    // 3 it works.
    wait(2.5);
    tapOn(handleOn());
    EXPECT_TRUE(tapWater()->isVisible());
    wait(0.5);
    tapOn(handleOn());
    EXPECT_FALSE(tapWater()->isVisible());
}

// One tool that is dragged to a target. Sprites are given as pointers to getters, since the table
// is built before any scene exists and the nodes can be looked up only inside the running test.
struct DroppedTool {
    const char* name;
    Step step;
    Node* (SpaSceneTest::*tool)() const;
    // Somewhere the tool is taken without passing its target.
    Vec2 away;
    // Where the finger brings the tool to end its step, and whether it has ended.
    std::function<Vec2(const SpaSceneTest&)> target;
    std::function<bool(const SpaSceneTest&)> done;
};

// GoogleTest finds this by argument type and prints the name in failure messages in place of the
// raw bytes of the struct.
void PrintTo(const DroppedTool& c, std::ostream* out) { *out << c.name; }

class DroppedAway : public SpaSceneTest, public ::testing::WithParamInterface<DroppedTool> {};

// Drops the tool away from its target first, then drags it from there to the target. The first
// check of done has to be false, which also proves that the condition does not hold before the
// step is played.
TEST_P(DroppedAway, AToolLetGoAwayFromItsTargetStaysThereAndItsStepStaysOpen)
{
    const DroppedTool& c = GetParam();
    playUpTo(c.step);
    Node* tool = (this->*c.tool)();
    dragTo(tool, c.away);
    wait(1);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(at(tool), c.away);
    EXPECT_FALSE(c.done(*this));

    // The target is asked for only now, as some cases work it out from where the tool and its tip
    // are at this moment.
    dragTo(tool, c.target(*this));
    EXPECT_TRUE(c.done(*this));
}

INSTANTIATE_TEST_SUITE_P(
    SpaScene, DroppedAway,
    ::testing::Values(
        DroppedTool{"brush", Step::Brush, &SpaSceneTest::brush, {300, 420},
                    [](const SpaSceneTest& t) { return t.centre(t.mouthTarget()); },
                    [](const SpaSceneTest& t) { return t.brushInHand()->isVisible(); }},
        DroppedTool{"toothPaste", Step::Paste, &SpaSceneTest::toothPaste, {300, 420},
                    [](const SpaSceneTest& t) { return t.at(t.brushPaste()); },
                    [](const SpaSceneTest& t) { return t.pasteTube()->isVisible(); }},
        DroppedTool{"brushWithPaste", Step::PastedBrush, &SpaSceneTest::brushInHand, {300, 420},
                    [](const SpaSceneTest& t) {
                        // It is the paste that has to reach the mouth, so the finger is offset by
                        // the distance between the brush and its paste.
                        return t.fingerFor(t.brushInHand(), t.brushPaste(), t.centre(t.mouthTarget()));
                    },
                    [](const SpaSceneTest& t) { return t.closeUpWindow()->isVisible(); }},
        DroppedTool{"emptyGlass", Step::EmptyGlass, &SpaSceneTest::waterGlass, {300, 420},
                    [](const SpaSceneTest& t) { return t.centre(t.tap()); },
                    [](const SpaSceneTest& t) { return t.waterGlass()->getPosition() == Vec2(609.61f, 92.18f); }},
        DroppedTool{"fullGlass", Step::FullGlass, &SpaSceneTest::waterGlass, {750, 450},
                    [](const SpaSceneTest& t) { return t.at(t.mouthOpen()); },
                    [](const SpaSceneTest& t) { return t.rinseGlass()->isVisible(); }},
        DroppedTool{"freshener", Step::Freshener, &SpaSceneTest::freshenerBottle, {750, 450},
                    [](const SpaSceneTest& t) { return t.at(t.mouthOpen()); },
                    [](const SpaSceneTest& t) { return t.freshenerSpray()->isVisible(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// One rubbing step of the shower: the tool, the layer it changes, the place it returns to, and the
// layer's opacity before and after.
struct ShowerStep {
    const char* name;
    Step step;
    Node* (SpaSceneTest::*tool)() const;
    Node* (SpaSceneTest::*layer)() const;
    Vec2 home;
    int opacityAtStart;
    int opacityAtEnd;
};

void PrintTo(const ShowerStep& c, std::ostream* out) { *out << c.name; }

class ShowerLift : public SpaSceneTest, public ::testing::WithParamInterface<ShowerStep> {};

// Splits the 51 strokes of a step into 10 and 41 and checks that the tool goes home after both
// lifts, while only the second counts as a success.
TEST_P(ShowerLift, LiftingEarlyPutsTheToolBackAndTheLayerKeepsItsOpacity)
{
    const ShowerStep& c = GetParam();
    playUpTo(c.step);
    Node* tool = (this->*c.tool)();
    Node* layer = (this->*c.layer)();
    EXPECT_EQ(layer->getOpacity(), c.opacityAtStart);
    const std::size_t successes = played(kSparkle);
    // The sign gives the direction: (255 - 0) / 51 = 5 for a layer put on, and (0 - 255) / 51 = -5
    // for one taken off. Ten strokes thus lead to 50 or to 205.
    const int perMove = (c.opacityAtEnd - c.opacityAtStart) / 51;

    rub(tool, layer, 10);
    EXPECT_EQ(at(tool), c.home);
    EXPECT_EQ(layer->getOpacity(), c.opacityAtStart + 10 * perMove);
    EXPECT_EQ(played(kSparkle), successes);

    // The next rubbing goes on from there.
    rub(tool, layer, 41);
    EXPECT_EQ(layer->getOpacity(), c.opacityAtEnd);
    EXPECT_EQ(played(kSparkle), successes + 1);
    EXPECT_EQ(at(tool), c.home);
}

INSTANTIATE_TEST_SUITE_P(
    SpaScene, ShowerLift,
    ::testing::Values(
        ShowerStep{"soap", Step::Soap, &SpaSceneTest::soap, &SpaSceneTest::soapLayer, {284.79f, 413}, 0, 255},
        ShowerStep{"rinseSoap", Step::RinseSoap, &SpaSceneTest::shower, &SpaSceneTest::soapLayer, {775.49f, 237},
                   255, 0},
        ShowerStep{"shampoo", Step::Shampoo, &SpaSceneTest::shampoo, &SpaSceneTest::shampooLayer,
                   {221.41f, 443}, 0, 255},
        ShowerStep{"rinseShampoo", Step::RinseShampoo, &SpaSceneTest::shower, &SpaSceneTest::shampooLayer,
                   {775.49f, 237}, 255, 0},
        ShowerStep{"dry", Step::Dry, &SpaSceneTest::showerTowel, &SpaSceneTest::dropLayer, {860.28f, 427}, 255,
                   0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpaSceneTest, TheSprayAndTheShowerSoundRunOnlyWhileTheShowerItselfIsHeld)
{
    const Vec2 home{775.49f, 237};
    // Shared by both rinsings. It expects the layer at 255 and the shower at home, and it finishes
    // the step, so the caller must record the new step afterwards.
    auto rinse = [&](Node* layer) {
        // Touched and let go: on, then off.
        down(at(shower()));
        harness->frames(1);
        EXPECT_TRUE(showerGlow()->isActive());
        EXPECT_TRUE(looping(kShowerSound));
        up(at(shower()));
        EXPECT_FALSE(showerGlow()->isActive());
        EXPECT_EQ(harness->audio().loopingCount(), 0u);

        // A finger that starts on the floor rinses with it, without spray or sound.
        const std::size_t showers = played(kShowerSound);
        down({100, 60}, 2);
        strokes(shower(), shower(), layer, 5, 2);
        // Five strokes take 25 from 255. The 46 at the end take the remaining 230, so the two
        // touches in between, which do not move, must leave the layer alone.
        EXPECT_EQ(layer->getOpacity(), 230);
        EXPECT_NE(at(shower()), home);
        EXPECT_FALSE(showerGlow()->isActive());
        EXPECT_EQ(played(kShowerSound), showers);
        up({100, 60}, 2);
        EXPECT_EQ(at(shower()), home);

        // Two fingers on the shower: one sound at a time, and none after a release.
        down(at(shower()), 1);
        harness->frames(1);
        down(at(shower()), 2);
        harness->frames(1);
        EXPECT_EQ(harness->audio().loopingCount(), 1u);
        up(at(shower()), 2);
        // The first finger is still down here: a single release is enough to stop both the sound
        // and the spray.
        EXPECT_EQ(harness->audio().loopingCount(), 0u);
        EXPECT_FALSE(showerGlow()->isActive());
        up(at(shower()), 1);

        rub(shower(), layer, 46);
        EXPECT_EQ(layer->getOpacity(), 0);
        EXPECT_EQ(harness->audio().loopingCount(), 0u);
    };
    playUpTo(Step::RinseSoap);
    rinse(soapLayer());
    // The lambda has finished the rinsing of the soap, so playUpTo must go on with the shampoo and
    // not rinse again.
    nowAt(Step::Shampoo);
    playUpTo(Step::RinseShampoo);
    rinse(shampooLayer());
    EXPECT_EQ(played(kSparkle), 7u);
}

// Drags the tools of the first half while the shower is open and checks that positions,
// visibility, sounds and log stay as they were.
TEST_F(SpaSceneTest, TheFirstHalfRulesDoNothingUnderTheCubicle)
{
    playUpTo(Step::Soap);
    const std::vector<Node*> firstHalf = {brush(),    toothPaste(), brushInHand(), waterGlass(),      handleOff(),
                                          handleOn(), towel(),      freshenerBottle(), hintHand()};
    // Drawn under the cubicle: so is the whole branch of the scene each one is on.
    for (Node* node : firstHalf) {
        // Drawing orders can be compared only between siblings, so this climbs to the ancestor
        // that shares the cubicle's parent. It relies on each node being somewhere below that
        // parent.
        const Node* branch = node;
        while (branch->getParent() != cubicle()->getParent()) {
            branch = branch->getParent();
        }
        EXPECT_LT(branch->getLocalZOrder(), cubicle()->getLocalZOrder()) << node->imageName();
    }
    std::vector<std::pair<Vec2, bool>> before;
    for (Node* node : firstHalf) {
        before.emplace_back(at(node), node->isVisible());
    }
    harness->clearEvents();
    const Vec2 mouth = at(mouthOpen());
    // The lit handle and the hint hand are not dragged, but they are in the list compared below,
    // so a drag that changed them would still be noticed.
    for (Node* node : {brush(), toothPaste(), brushInHand(), waterGlass(), handleOff(), towel(), freshenerBottle()}) {
        const Vec2 from = at(node);
        harness->drag(from.x, from.y, mouth.x, mouth.y, 10);
    }
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_TRUE(harness->logLines().empty());
    for (std::size_t i = 0; i < firstHalf.size(); ++i) {
        EXPECT_EQ(at(firstHalf[i]), before[i].first) << firstHalf[i]->imageName();
        EXPECT_EQ(firstHalf[i]->isVisible(), before[i].second) << firstHalf[i]->imageName();
    }
    EXPECT_EQ(soapLayer()->getOpacity(), 0);
}

// A step held just before its end. The tip is the part that has to touch the target; except for
// the brush, whose paste does the work, it is the tool itself.
struct Held {
    const char* name;
    Step step;
    Node* (SpaSceneTest::*tool)() const;
    Node* (SpaSceneTest::*tip)() const;
    Node* (SpaSceneTest::*target)() const;
    // Whether the end of a touch has finished what the finger did.
    std::function<bool(const SpaSceneTest&)> ended;
};

void PrintTo(const Held& c, std::ostream* out) { *out << c.name; }

class CancelledTouch : public SpaSceneTest, public ::testing::WithParamInterface<Held> {};

// Makes all 51 strokes, so that only the lift is missing, and then cancels the touch. The rules
// that finish a step must not run on a cancel, and the tool stays where the finger left it.
TEST_P(CancelledTouch, RunsNoneOfTheEndOfTouchRules)
{
    const Held& c = GetParam();
    playUpTo(c.step);
    Node* tool = (this->*c.tool)();
    strokeWithoutLifting(tool, (this->*c.tip)(), (this->*c.target)(), 51, 1);
    const Vec2 left = at(tool);
    harness->clearEvents();
    harness->cancel(1);
    // Long enough for a delayed success to show as well: after a real lift the brushing needs 1.8
    // seconds for it.
    wait(2);
    EXPECT_FALSE(c.ended(*this));
    EXPECT_EQ(at(tool), left) << "not put back";
    EXPECT_TRUE(harness->logLines().empty());
    EXPECT_TRUE(harness->eventsNamed("sound").empty());

    // The next lift, of any finger, ends it.
    harness->tap(200, 600);
    EXPECT_TRUE(c.ended(*this));
}

// The predicates are read right after the lift, so each looks at something that changes at once,
// such as a hidden tool, a return home or the spray going off.
INSTANTIATE_TEST_SUITE_P(
    SpaScene, CancelledTouch,
    ::testing::Values(
        Held{"brushingWithTheFoamFull", Step::Brushing, &SpaSceneTest::brushInHand, &SpaSceneTest::brushPaste,
             &SpaSceneTest::teeth, [](const SpaSceneTest& t) { return !t.brushInHand()->isVisible(); }},
        Held{"dryingTheFace", Step::Towel, &SpaSceneTest::towel, &SpaSceneTest::towel, &SpaSceneTest::waterSplash,
             [](const SpaSceneTest& t) { return !t.towel()->isVisible(); }},
        Held{"soaping", Step::Soap, &SpaSceneTest::soap, &SpaSceneTest::soap, &SpaSceneTest::soapLayer,
             [](const SpaSceneTest& t) { return t.at(t.soap()) == Vec2(284.79f, 413); }},
        Held{"rinsing", Step::RinseSoap, &SpaSceneTest::shower, &SpaSceneTest::shower, &SpaSceneTest::soapLayer,
             [](const SpaSceneTest& t) { return !t.showerGlow()->isActive(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
