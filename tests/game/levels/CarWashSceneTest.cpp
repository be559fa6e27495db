/*
 * Plays the bus service level through touches: air for the flat tyre, a shower for six patches of
 * dirt, a hammer for three dents. Each job unlocks the button of the next, so the tests reach a
 * job by playing those before it, with pump, openShower, washEverything and openDents from the
 * fixture building on one another. The star sound marks a finished job, which is why many expected
 * counts start at one or two. Washing and hammering are finished by the lift of a finger, not by
 * the last patch or blow, and several tests turn on that difference.
 */
#include "CarWashSceneFixture.h"


#include "engine/RefPtr.h"

#include <functional>
#include <ostream>

using namespace engine;
using namespace carwash_test;

namespace {

TEST_F(CarWashSceneTest, TheThreeJobsPlayThroughInTheirOrder)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_TRUE(airButton()->isEnabled());
    EXPECT_TRUE(pulsing(airButton()));
    // A locked button is in sight but disabled and at rest; the pulse marks the one job that can
    // be started now.
    for (MenuItemImage* locked : {showerButton(), dentButton()}) {
        EXPECT_TRUE(locked->isVisible());
        EXPECT_FALSE(locked->isEnabled());
        EXPECT_FALSE(pulsing(locked));
    }
    EXPECT_EQ(frontTyre()->imageName(), "wash/1 tire.png");
    EXPECT_FALSE(airPump()->isVisible());
    EXPECT_FALSE(waterPipe()->isVisible());
    EXPECT_LT(canvasBox(hammer()).getMinX(), 0) << "the hammer waits left of the canvas";
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_FALSE(fireworks()->isVisible());

    // Air: the needle turns, the tyre is swapped, a second later the fireworks.
    tapOn(airButton());
    EXPECT_EQ(played(kTapSound), 1u);
    EXPECT_FALSE(airButton()->isEnabled());
    EXPECT_FALSE(pulsing(airButton()));
    // The pulse changes the button's scale, so stopping it halfway could leave the button at an
    // odd size; it has to be back at 1.
    EXPECT_EQ(airButton()->getScale(), 1);
    EXPECT_TRUE(airPump()->isVisible());
    EXPECT_TRUE(pumpPin()->isVisible());
    // Five seconds for the needle and one more with the new tyre in view, plus a small margin.
    wait(6.1);
    EXPECT_EQ(pumpPin()->getRotation(), 70);
    EXPECT_EQ(frontTyre()->imageName(), "wash/tire.png");
    EXPECT_FALSE(airPump()->isVisible());
    EXPECT_FALSE(pumpPin()->isVisible());
    EXPECT_EQ(played(kStarSound), 1u);
    EXPECT_TRUE(fireworks()->isVisible());
    EXPECT_TRUE(showerButton()->isEnabled());
    EXPECT_TRUE(pulsing(showerButton()));

    // Shower: held, the pipe sprays; every patch fades away; lifting ends the job.
    tapOn(showerButton());
    EXPECT_FALSE(showerButton()->isEnabled());
    EXPECT_FALSE(pulsing(showerButton()));
    EXPECT_TRUE(waterPipe()->isVisible());
    EXPECT_EQ(at(waterPipe()), kPipeRest);
    // At rest the pipe's middle lies below the canvas, at y -174. The grip is 50 to the right and
    // 300 up, so the finger touches the pipe at (315.35, 126), on the part that shows.
    grabPipe();
    ASSERT_NE(spray(), nullptr);
    EXPECT_TRUE(spray()->isActive());
    EXPECT_EQ(spray()->getPosition(), Vec2(430, 610));
    EXPECT_EQ(spray()->getRotation(), 290);
    EXPECT_EQ(spray()->getScaleX(), 0.8f);
    EXPECT_EQ(spray()->getLocalZOrder(), -3);
    EXPECT_EQ(played(kShowerSound), 1u);
    EXPECT_TRUE(anyLoopPlaying());
    washAt(kOverEveryPatch, 32);
    // washAt swings 4 left and 4 right in turn, and the last of 32 moves, number 31 counted from
    // zero, goes right. The finger ends at (304, 360) and the pipe's middle, below and left of it,
    // at (254, 60).
    EXPECT_EQ(at(waterPipe()), kOverEveryPatch + Vec2(4, 0) - kGripAbovePipe);
    wait(0.5);
    for (Node* patch : dirt()) {
        EXPECT_FALSE(patch->isVisible());
    }
    up(kOverEveryPatch);
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_EQ(played(kToolBackSound), 2u) << "the pipe goes back, then the job is done";
    EXPECT_EQ(heard(kToolBackSound), 1u) << "both at once: heard as one";
    EXPECT_FALSE(waterPipe()->isVisible());
    EXPECT_EQ(played(kStarSound), 2u);
    EXPECT_TRUE(dentButton()->isEnabled());
    EXPECT_TRUE(pulsing(dentButton()));

    // Dents: the hammer slides in, then three blows knock each dent out.
    tapOn(dentButton());
    EXPECT_FALSE(dentButton()->isEnabled());
    EXPECT_FALSE(pulsing(dentButton()));
    wait(2.1);
    EXPECT_EQ(at(hammer()), kHammerHome);
    for (Node* dent : dents()) {
        knockOut(dent);
        EXPECT_EQ(dent->getScale(), 0) << dent->imageName();
    }
    // Three dents at three blows each. The job is finished by the lift that ends the last
    // knockOut, so next and the third star are there without a further touch.
    EXPECT_EQ(played(kHammerSound), 9u);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(played(kStarSound), 3u);
    wait(1.1);
    EXPECT_EQ(at(hammer()), Vec2(-50.03f, 207));
}

TEST_F(CarWashSceneTest, TheNeedleTurnsForFiveSecondsAndTheNewTyreShowsForOneMore)
{
    tapOn(airButton());
    wait(2.5);
    // Half of the five seconds gives half of the 70 degrees. The next wait ends at 5.05 seconds,
    // just after the tyre is swapped, and the last at 6.05, just after the pump is put away and
    // the job counts as done.
    EXPECT_NEAR(pumpPin()->getRotation(), 35, 1);
    EXPECT_EQ(frontTyre()->imageName(), "wash/1 tire.png");
    wait(2.55);
    EXPECT_EQ(frontTyre()->imageName(), "wash/tire.png");
    EXPECT_EQ(frontTyre()->getContentSize(), picture("wash/tire.png")->getContentSize());
    EXPECT_TRUE(airPump()->isVisible());
    EXPECT_EQ(played(kStarSound), 0u);
    EXPECT_FALSE(showerButton()->isEnabled());
    wait(1);
    EXPECT_FALSE(airPump()->isVisible());
    EXPECT_EQ(played(kStarSound), 1u);
}

// A locked or finished job's button takes no tap: no sound, nothing starts.
struct LockedTap {
    // One tap that must do nothing: how to get to the moment, and which button to tap there. The
    // button is fetched by a function because the scene does not exist yet when the table is
    // built.
    const char* name;
    std::function<void(CarWashSceneTest&)> reach;
    std::function<MenuItemImage*(CarWashSceneTest&)> button;
};

void PrintTo(const LockedTap& c, std::ostream* out) { *out << c.name; }

class LockedButton : public CarWashSceneTest, public ::testing::WithParamInterface<LockedTap> {};

TEST_P(LockedButton, DoesNothing)
{
    GetParam().reach(*this);
    // Some cases have the pipe out already, so the tap is judged by what changes and not by a
    // fixed state.
    const bool pipeShown = waterPipe()->isVisible();
    const Vec2 hammerAt = at(hammer());
    harness->clearEvents();
    tapOn(GetParam().button(*this));
    // Longer than the hammer's two-second slide, so a job started by mistake would show. It is
    // also short enough for the cases that tap while pumping: the star sound due at six seconds
    // must not fall into this wait, or the silence expected below would be broken.
    wait(2.2);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(waterPipe()->isVisible(), pipeShown);
    EXPECT_EQ(at(hammer()), hammerAt);
}

INSTANTIATE_TEST_SUITE_P(
    CarWashScene, LockedButton,
    ::testing::Values(LockedTap{"showerAtTheStart", [](CarWashSceneTest&) {},
                                [](CarWashSceneTest& t) { return t.showerButton(); }},
                      LockedTap{"dentAtTheStart", [](CarWashSceneTest&) {},
                                [](CarWashSceneTest& t) { return t.dentButton(); }},
                      LockedTap{"airWhilePumping", [](CarWashSceneTest& t) { t.tapOn(t.airButton()); },
                                [](CarWashSceneTest& t) { return t.airButton(); }},
                      LockedTap{"showerWhilePumping", [](CarWashSceneTest& t) { t.tapOn(t.airButton()); },
                                [](CarWashSceneTest& t) { return t.showerButton(); }},
                      LockedTap{"airAgainAfterPumping", [](CarWashSceneTest& t) { t.pump(); },
                                [](CarWashSceneTest& t) { return t.airButton(); }},
                      LockedTap{"dentBeforeTheWash", [](CarWashSceneTest& t) { t.openShower(); },
                                [](CarWashSceneTest& t) { return t.dentButton(); }},
                      LockedTap{"showerAgainWhileWashing", [](CarWashSceneTest& t) { t.openShower(); },
                                [](CarWashSceneTest& t) { return t.showerButton(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// From full, each move under the pipe takes 7.3 off and drops the fraction,
// until the patch is under a tenth of its opacity: then it is washed off
// and fades out of itself.
struct Washing {
    // The opacity is what the patch shows right after that many moves. For a patch washed off it
    // is an upper bound, since the patch has begun to fade by itself.
    int moves;
    int opacity;
    bool washedOff;
};

void PrintTo(const Washing& c, std::ostream* out) { *out << c.moves << " moves"; }

class PatchUnderThePipe : public CarWashSceneTest, public ::testing::WithParamInterface<Washing> {};

TEST_P(PatchUnderThePipe, FadesStepByStepAndGoesOnceTooFaintToSee)
{
    openShower();
    grabPipe();
    washAt(kOverLowestPatchOnly, GetParam().moves);
    const std::vector<Node*> patches = dirt();
    if (GetParam().washedOff) {
        // Not an exact value: the fade may already have taken more than the moves did. Half a
        // second later it has run out and the patch is hidden.
        EXPECT_LE(patches[5]->getOpacity(), GetParam().opacity) << "fading out";
        wait(0.5);
        EXPECT_EQ(patches[5]->getOpacity(), 0);
        EXPECT_FALSE(patches[5]->isVisible());
    } else {
        EXPECT_EQ(patches[5]->getOpacity(), GetParam().opacity);
        EXPECT_TRUE(patches[5]->isVisible());
    }
    // At this finger place the pipe reaches the sixth patch alone, so the other five must keep
    // their full opacity however long the washing goes on.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(patches[i]->getOpacity(), 255) << "patch " << i + 1 << " lies outside the pipe";
    }
}

// Dropping the fraction makes each step 8 in effect: 255 - 7.3 = 247.7 gives 247, then 239.7 gives
// 239, and after n moves 255 - 8n. That is 127 after 16 moves and 31 after 28, still above a tenth
// of 255 (25.5); the 29th gives 23 and washes the patch off. Cases 28 and 29 stand on the two
// sides of that limit.
INSTANTIATE_TEST_SUITE_P(CarWashScene, PatchUnderThePipe,
                         ::testing::Values(Washing{1, 247, false}, Washing{2, 239, false}, Washing{16, 127, false},
                                           Washing{28, 31, false}, Washing{29, 23, true}, Washing{31, 23, true},
                                           Washing{40, 23, true}));

// 31 moves used to leave every patch at 7 of 255: the bus looked clean, and
// the wash never ended.
class WashedWith : public CarWashSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(WashedWith, TheWashEndsAtTheLiftOnceNoPatchCanBeSeen)
{
    const int moves = GetParam();
    openShower();
    grabPipe();
    washAt(kOverEveryPatch, moves);
    up(kOverEveryPatch);
    // 29 is the first move count that brings a patch below a tenth of its opacity. One star comes
    // from the air job, so two mean that the wash has ended as well.
    const bool washed = moves >= 29;
    EXPECT_EQ(played(kStarSound), washed ? 2u : 1u);
    EXPECT_EQ(dentButton()->isEnabled(), washed);
    EXPECT_EQ(pulsing(dentButton()), washed);
    EXPECT_EQ(waterPipe()->isVisible(), !washed);
    // At 29 moves the lift comes right after the move that washes the patches off, while they may
    // still be fading. The job is finished at that lift all the same; only the check that the
    // patches are hidden has to wait.
    wait(0.5);
    for (Node* patch : dirt()) {
        EXPECT_EQ(patch->isVisible(), !washed);
    }
}

// The cases are named after their number of moves, as in
// CarWashScene/WashedWith.TheWashEndsAtTheLiftOnceNoPatchCanBeSeen/29Moves.
INSTANTIATE_TEST_SUITE_P(CarWashScene, WashedWith, ::testing::Values(28, 29, 31),
                         [](const auto& info) { return std::to_string(info.param) + "Moves"; });

TEST_F(CarWashSceneTest, PatchesUnderThePipeTogetherFadeInTheSameMoves)
{
    openShower();
    grabPipe();
    washAt(kOverEveryPatch, 10);
    for (Node* patch : dirt()) {
        // 255 - 10 * 8 = 175, the same as for a patch washed alone: patches under the pipe
        // together do not share the loss between them.
        EXPECT_EQ(patch->getOpacity(), 175);
    }
}

TEST_F(CarWashSceneTest, LiftingEndsTheWaterAndAHalfWashedPatchKeepsWhatItLost)
{
    openShower();
    grabPipe();
    washAt(kOverLowestPatchOnly, 10);
    up(kOverLowestPatchOnly);
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_EQ(played(kToolBackSound), 1u);
    EXPECT_EQ(at(waterPipe()), kPipeRest);
    EXPECT_TRUE(sprays().empty());
    EXPECT_EQ(dirt()[5]->getOpacity(), 175);
    EXPECT_EQ(played(kStarSound), 1u) << "only the air job's";

    // Moves with the pipe put back wash nothing.
    down({700, 500});
    washAt(kOverLowestPatchOnly, 5);
    up(kOverLowestPatchOnly);
    EXPECT_EQ(dirt()[5]->getOpacity(), 175);
    EXPECT_EQ(at(waterPipe()), kPipeRest);

    // Taken up again, it washes on from there.
    grabPipe();
    EXPECT_TRUE(spray()->isActive());
    // Ten moves before the lift and 19 now make the 29 that wash a patch off: 175 - 19 * 8 = 23.
    // Had the lift restored the patch, 19 moves would leave it at 103 and in sight.
    washAt(kOverLowestPatchOnly, 19);
    wait(0.5);
    EXPECT_FALSE(dirt()[5]->isVisible());
    up(kOverLowestPatchOnly);
    EXPECT_EQ(played(kShowerSound), 2u);
    EXPECT_FALSE(anyLoopPlaying());
}

TEST_F(CarWashSceneTest, LiftingThePipeAwayFromTheDirtStillEndsTheWater)
{
    openShower();
    grabPipe();
    // The pipe is held but clear of the dirt here. The water has to stop and the pipe has to go
    // back at a lift whether or not anything was washed.
    move({800, 50});
    up({800, 50});
    EXPECT_FALSE(anyLoopPlaying());
    EXPECT_EQ(at(waterPipe()), kPipeRest);
    for (Node* patch : dirt()) {
        EXPECT_EQ(patch->getOpacity(), 255);
    }
}

TEST_F(CarWashSceneTest, TheWashEndsWhenTheFingerLiftsAfterTheLastPatchHasGone)
{
    openShower();
    grabPipe();
    washAt(kOverEveryPatch, 40);
    // All patches are gone after 40 moves, yet the job stays open while the finger is down: the
    // pipe is still out, the dent button locked, and the one star is the air job's.
    EXPECT_TRUE(waterPipe()->isVisible());
    EXPECT_FALSE(dentButton()->isEnabled());
    EXPECT_EQ(played(kStarSound), 1u);
    up(kOverEveryPatch);
    EXPECT_EQ(played(kStarSound), 2u);
    EXPECT_TRUE(dentButton()->isEnabled());

    // The hidden pipe cannot be taken again.
    harness->clearEvents();
    down(kPipeRest + kGripAbovePipe);
    up(kPipeRest + kGripAbovePipe);
    EXPECT_TRUE(harness->soundsPlayed().empty());
}

TEST_F(CarWashSceneTest, ASecondFingerOnThePipeLeavesOneSprayAndOneLoop)
{
    openShower();
    grabPipe(0);
    // The pipe is already held and spraying when the second finger touches it. A second spray or
    // loop started here could outlive the lift, which has to leave neither behind.
    grabPipe(1);
    EXPECT_EQ(sprays().size(), 1u);
    EXPECT_EQ(harness->audio().loopingCount(), 1u);
    // The lift of either finger puts the pipe away, even though finger 0 is still down.
    up(pipeGrip(), 1);
    EXPECT_TRUE(sprays().empty());
    EXPECT_FALSE(anyLoopPlaying());
}

TEST_F(CarWashSceneTest, ACancelledTouchLeavesThePipeHeldAndSpraying)
{
    openShower();
    grabPipe();
    move({600, 420});
    harness->cancel(0);
    harness->frames(1);
    EXPECT_TRUE(anyLoopPlaying());
    EXPECT_TRUE(spray()->isActive());
    // The pipe stays where the finger left it: (600, 420) less the grip of (50, 300) is (550,
    // 120).
    EXPECT_EQ(at(waterPipe()), Vec2(600, 420) - kGripAbovePipe);
    EXPECT_EQ(played(kToolBackSound), 0u);
}

TEST_F(CarWashSceneTest, TheHammerCannotBeTakenWhileItSlidesIn)
{
    openShower();
    washEverything();
    tapOn(dentButton());
    // Half way through the two-second slide. The touch made now must not take the hammer, and the
    // same finger's later moves must not pick it up either, even after it has arrived and the
    // finger passes over a dent.
    wait(1);
    harness->clearEvents();
    const Vec2 sliding = at(hammer());
    down(sliding + Vec2(10, 10));
    move({216, 129});
    EXPECT_TRUE(harness->soundsPlayed().empty());
    wait(1.2);
    EXPECT_EQ(at(hammer()), kHammerHome);
    move(overDent(dents()[0]));
    up(overDent(dents()[0]));
    wait(4);
    EXPECT_EQ(played(kHammerSound), 0u);
    EXPECT_EQ(dents()[0]->getScale(), 1);
}

TEST_F(CarWashSceneTest, AHammerLetGoBesideTheDentsGoesHome)
{
    openDents();
    down(kHammerHome + Vec2(10, 10));
    move({600, 500});
    // The hammer was touched 10 right of and 10 above its middle, yet its middle goes to the
    // finger: that offset is not kept during a drag.
    EXPECT_EQ(at(hammer()), Vec2(600, 500));
    up({600, 500});
    EXPECT_EQ(at(hammer()), kHammerHome);
    EXPECT_EQ(played(kToolBackSound), 3u) << "twice for the pipe, once for the hammer";
    // Longer than the 2.35 seconds that three blows take, so a strike begun by the drop would have
    // been heard.
    wait(4);
    EXPECT_EQ(played(kHammerSound), 0u);
    for (Node* dent : dents()) {
        EXPECT_EQ(dent->getScale(), 1);
    }
}

TEST_F(CarWashSceneTest, ADentTakesExactlyThreeBlowsAndTheHammerGoesHome)
{
    openDents();
    Node* dent = dents()[1];
    down(kHammerHome + Vec2(10, 10));
    move(overDent(dent));
    // Blows fall at about 1.15, 1.75 and 2.35 seconds after the hammer reaches the dent. The scale
    // goes from 1 to 0.7 and 0.4, and the third blow takes it straight to 0, not to 0.1.
    wait(1.15);
    EXPECT_EQ(at(hammer()), Vec2(362.65f, 127)) << "the grip stands at the blow position";
    EXPECT_EQ(dent->getScale(), 0.7f);
    EXPECT_EQ(played(kHammerSound), 1u);
    wait(0.6);
    EXPECT_EQ(dent->getScale(), 0.4f);
    EXPECT_EQ(played(kHammerSound), 2u);
    wait(0.6);
    EXPECT_EQ(dent->getScale(), 0);
    EXPECT_EQ(played(kHammerSound), 3u);
    // By 3.85 seconds the hammer is home although the finger has not lifted and still rests over
    // the dent. The count stays at three: the dent, once out, does not draw the hammer again.
    wait(1.5);
    EXPECT_EQ(at(hammer()), kHammerHome);
    EXPECT_EQ(hammer()->getRotation(), 0);
    EXPECT_EQ(played(kHammerSound), 3u);
    for (Node* other : {dents()[0], dents()[2]}) {
        EXPECT_EQ(other->getScale(), 1);
    }
}

TEST_F(CarWashSceneTest, TheHammersHeadLandsOnEachDent)
{
    openDents();
    for (Node* dent : dents()) {
        down(kHammerHome + Vec2(10, 10));
        move(overDent(dent));
        wait(1.12);
        // About the first blow the middle of the head's striking face lies in the dent.
        EXPECT_NEAR(hammer()->getRotation(), 20, 2.5);
        EXPECT_TRUE(canvasBox(dent).containsPoint(hammer()->convertToWorldSpace(kStrikingFace)))
            << dent->imageName();
        wait(2.8);
        up(overDent(dent));
    }
}

TEST_F(CarWashSceneTest, AFingerLiftedDuringTheBlowsLeavesTheHammerHeld)
{
    openDents();
    down(kHammerHome + Vec2(10, 10));
    move(overDent(dents()[0]));
    // Lifted straight after reaching the dent, before the first blow. The blows run on, and as the
    // lift does not let go of the hammer, it still counts as held when they are over.
    up(overDent(dents()[0]));
    EXPECT_EQ(played(kToolBackSound), 2u) << "not put back during the blows";
    // Nor can another finger take it while it knocks.
    wait(1.5);
    const std::size_t taps = played(kTapSound);
    down(centre(hammer()), 2);
    up(centre(hammer()), 2);
    EXPECT_EQ(played(kTapSound), taps);
    wait(2.4);
    EXPECT_EQ(at(hammer()), kHammerHome);

    // Another finger's move takes it, and that finger's lift puts it home.
    down({700, 560}, 1);
    move({650, 520}, 1);
    EXPECT_EQ(at(hammer()), Vec2(650, 520));
    up({650, 520}, 1);
    EXPECT_EQ(at(hammer()), kHammerHome);
    EXPECT_EQ(played(kToolBackSound), 3u);
}

TEST_F(CarWashSceneTest, AFixedDentStartsNothingAgain)
{
    openDents();
    knockOut(dents()[0]);
    // The second round drags the hammer over a dent that is already out. The total stays at three
    // blows, and the lift at the end sends the hammer home.
    knockOut(dents()[0]);
    EXPECT_EQ(played(kHammerSound), 3u);
    EXPECT_EQ(at(hammer()), kHammerHome);
}

TEST_F(CarWashSceneTest, TheLevelEndsAtTheFirstLiftAfterTheLastBlows)
{
    openDents();
    knockOut(dents()[0]);
    knockOut(dents()[1]);
    down(kHammerHome + Vec2(10, 10));
    move(overDent(dents()[2]));
    // Two of the three blows have fallen by now, so at this lift the third dent is not out yet and
    // the job cannot end.
    wait(2);
    up(overDent(dents()[2]));
    EXPECT_FALSE(nextButton()->isVisible()) << "lifted during the third dent's blows";
    wait(2);
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_EQ(played(kStarSound), 2u);
    // The blows have been over for a while, but the end is looked for only when a touch ends. A
    // tap on the bus, which moves no tool, is enough to bring it about.
    tapOn(bus());
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(played(kStarSound), 3u);

    // Done: the hammer leaves and cannot be taken again; the pipe stays hidden.
    wait(1.1);
    harness->clearEvents();
    // The hammer's middle has gone to x -50.03. Sixty to the right and forty up is (9.97, 247), a
    // point just inside the left edge of the canvas, where a finger could still try to reach it.
    down(at(hammer()) + Vec2(60, 40));
    move(kHammerHome);
    up(kHammerHome);
    down(kPipeRest + kGripAbovePipe);
    up(kPipeRest + kGripAbovePipe);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(at(hammer()), Vec2(-50.03f, 207));
    EXPECT_FALSE(waterPipe()->isVisible());
}

TEST_F(CarWashSceneTest, NextFadesToTheBoarding)
{
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_TRUE(harness->eventsNamed("replace").empty()) << "hidden, next takes no tap";
    EXPECT_TRUE(harness->soundsPlayed().empty());
    openDents();
    for (Node* dent : dents()) {
        knockOut(dent);
    }
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("GoingForTrip");
}

struct YardMoment {
    const char* name;
    std::function<void(CarWashSceneTest&)> reach;
};

void PrintTo(const YardMoment& c, std::ostream* out) { *out << c.name; }

class BackFromTheBusYard : public CarWashSceneTest, public ::testing::WithParamInterface<YardMoment> {};

TEST_P(BackFromTheBusYard, LeadsToTheBreakfastAndLeavesNothingOfTheLevelRunning)
{
    GetParam().reach(*this);
    // Noted while the level is still running, so that this very loop can be asked about once the
    // scene has been replaced.
    const unsigned water = lastId(kShowerSound);
    harness->clearEvents();
    // Keeps a reference to the level beyond the change of scene. Anything of it that was still
    // scheduled could then go on and be heard below, instead of vanishing just because the level
    // was destroyed.
    RefPtr<Node> level(layer<CarWashScene>());
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("BreakFastScene");

    wait(1);
    EXPECT_EQ(runningScene(), "BreakFastScene");
    EXPECT_FALSE(harness->audio().isLooping(water)) << "a pipe held while leaving takes its water with it";
    harness->clearEvents();
    // Covers what was still due when the level was left. In the pumping case two of the six
    // seconds had passed, so the star would sound four seconds after the tap on back, within the
    // one and six seconds waited here.
    wait(6);
    for (const std::string& sound : harness->soundsPlayed()) {
        EXPECT_NE(sound, kStarSound);
        EXPECT_NE(sound, kHammerSound);
        EXPECT_NE(sound, kShowerSound);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CarWashScene, BackFromTheBusYard,
    ::testing::Values(YardMoment{"atTheStart", [](CarWashSceneTest&) {}},
                      YardMoment{"whilePumping",
                             [](CarWashSceneTest& t) {
                                 t.tapOn(t.airButton());
                                 t.wait(2);
                             }},
                      YardMoment{"whileWashing",
                             [](CarWashSceneTest& t) {
                                 t.openShower();
                                 // Finger 1 holds the pipe and is not lifted, so the water is
                                 // still running when the test taps back.
                                 t.grabPipe(1);
                                 t.washAt(kOverEveryPatch, 5, 1);
                             }},
                      YardMoment{"whileTheHammerSlidesIn",
                             [](CarWashSceneTest& t) {
                                 t.openShower();
                                 t.washEverything();
                                 t.tapOn(t.dentButton());
                                 t.wait(1);
                             }},
                      YardMoment{"duringTheBlows",
                             [](CarWashSceneTest& t) {
                                 t.openDents();
                                 t.down(kHammerHome + Vec2(10, 10), 1);
                                 t.move(CarWashSceneTest::overDent(t.dents()[0]), 1);
                                 // The first blow has fallen, and the ones due at about 1.75 and
                                 // 2.35 seconds must not follow once the level has been left.
                                 t.wait(1.2);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
