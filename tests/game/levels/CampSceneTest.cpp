/*
 * Plays the tent-pitching level through touches and checks the pictures, places, sounds and log
 * lines that result. The first test walks through the level in order; most later ones use playUpTo
 * to reach a step and then try one rule there, such as a wrong mark, an early grab, a cancelled
 * touch or a tap on back. Tests that play a step by hand report the step reached with nowAt before
 * they go on. The waits are part of the checks: they land before, between or after timed moves
 * such as rises, blows and slides, so a changed duration in the scene upsets several tests at
 * once.
 */
#include "CampSceneFixture.h"


#include <cmath>
#include <ostream>

using namespace engine;
using namespace camp_test;

namespace {

// The scenes the hand-over asked for, as "scene transition seconds".
std::vector<std::string> replacements(const engine::headless::Harness& harness)
{
    std::vector<std::string> asked;
    for (const TraceEvent& e : harness.eventsNamed("replace")) {
        // std::to_string writes a floating-point value with six decimals, so a fade of half a
        // second reads "fade 0.500000", and the expected strings must be spelled that way. The
        // dereference needs the event to carry a number of seconds.
        asked.push_back(e.text("scene") + " " + e.text("transition") + " " + std::to_string(*e.number("seconds")));
    }
    return asked;
}

// The sound counts here are running totals since the level started; nothing clears them until just
// before next is tapped. A step that plays one sound too many therefore also fails the counts of
// the steps after it.
TEST_F(CampSceneTest, ThePlaythroughInItsOrder)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_EQ(tent()->imageName(), "camp/camp/1.png");
    EXPECT_TRUE(arrow()->isVisible());
    EXPECT_EQ(at(arrow()), Vec2(570.31f, 200));
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_FALSE(starBurst()->isVisible());
    tapOn(nextButton());
    EXPECT_TRUE(harness->soundsPlayed().empty()) << "hidden, next takes no tap";

    // The folded tent spreads, and the first nail rises to wait by the marks.
    tapOn(tent());
    EXPECT_EQ(played(kTapSound), 1u);
    EXPECT_EQ(tent()->imageName(), "camp/camp/2.png");
    EXPECT_FALSE(arrow()->isVisible());
    wait(2.1);
    EXPECT_EQ(at(nail(1)), kRisenTool);
    EXPECT_TRUE(arrow()->isVisible());
    EXPECT_EQ(at(arrow()), Vec2(641.3f, 124));

    // Where the nails come to rest, and where the arrow points once each is placed. Both are
    // indexed by k - 1. The nail is let go at its mark's place, yet it must lie at placed[k - 1],
    // and still lie there after the blows have shortened it.
    const Vec2 placed[] = {{639.69f, 76}, {698.84f, 90}, {783.35f, 106}, {835.75f, 118}};
    const Vec2 arrows[] = {{641.3f, 124}, {698.76f, 132}, {781.58f, 148}, {835.66f, 162}};
    // Raised inside the expectations below, which works because EXPECT_EQ evaluates its arguments
    // once. A nail brings two successes, one when placed and one when driven, so four nails make
    // 8; the door and the two sticks bring the total to 11.
    std::size_t successes = 0;
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("nail " + std::to_string(k));
        // The nail onto its mark: a success, and the hammer rises.
        dragTo(nail(k), at(nailMark(k)));
        EXPECT_EQ(at(nail(k)), placed[k - 1]);
        EXPECT_EQ(played(kPlacedSound), static_cast<std::size_t>(k));
        EXPECT_EQ(played(kSuccessSound), ++successes);
        EXPECT_TRUE(starBurst()->isVisible());
        EXPECT_TRUE(starBurst()->isActive());
        EXPECT_FALSE(arrow()->isVisible());
        wait(2.1);
        EXPECT_EQ(at(hammer()), kRisenTool);
        EXPECT_TRUE(arrow()->isVisible());
        EXPECT_EQ(at(arrow()), arrows[k - 1]);

        // The hammer onto the nail: three blows, the nail shorter with each.
        dragTo(hammer(), at(nailMark(k)));
        EXPECT_FALSE(arrow()->isVisible());
        // The first blow has fallen by 1.15 seconds after the drop, and the others follow 0.6
        // apart, at about 1.75 and 2.35. For nail 2 the hammer sound thus stands at 4 after the
        // first blow and at 6 after the third, while the success sound waits for that third one.
        wait(1.15);
        EXPECT_EQ(played(kHammerSound), 3u * (k - 1) + 1);
        EXPECT_FLOAT_EQ(nail(k)->getScaleY(), 0.8f);
        wait(0.6);
        EXPECT_FLOAT_EQ(nail(k)->getScaleY(), 0.7f);
        EXPECT_EQ(played(kSuccessSound), successes);
        wait(0.6);
        EXPECT_FLOAT_EQ(nail(k)->getScaleY(), 0.6f);
        EXPECT_EQ(played(kHammerSound), 3u * k);
        EXPECT_EQ(played(kSuccessSound), ++successes);
        EXPECT_TRUE(starBurst()->isActive());
        EXPECT_EQ(at(nail(k)), placed[k - 1]);
        // After the third blow the hammer sinks out of sight again. Following nails 1 to 3 the
        // next nail then has to rise, which needs 3.6 seconds; following nail 4 the pump slides in
        // instead and is in place after 2.6.
        wait(k < 4 ? 3.6 : 2.6);
        EXPECT_EQ(at(hammer()), Vec2(725.89f, -70));
        if (k < 4) {
            EXPECT_EQ(at(nail(k + 1)), kRisenTool);
            EXPECT_EQ(at(arrow()), arrows[k]);
        }
    }

    // The pump has slid in; three strokes inflate the tent.
    EXPECT_EQ(at(pump()), Vec2(722.51f, 120));
    EXPECT_EQ(at(arrow()), kPumpHandleArrow);
    const char* const inflated[] = {"camp/camp/3.png", "camp/camp/4.png", "camp/camp/5.png"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("stroke " + std::to_string(n));
        EXPECT_TRUE(arrow()->isVisible());
        tapOn(handle());
        EXPECT_FALSE(arrow()->isVisible());
        // The stroke is counted at the tap itself, before time passes; the tent's new picture and
        // the handle's return are looked at half a second later. The handle must be back by then,
        // or the tap of the next pass would fall into a running stroke and count nothing.
        EXPECT_EQ(harness->logLines().back(), "count " + std::to_string(n));
        wait(0.5);
        EXPECT_EQ(tent()->imageName(), inflated[n - 1]);
        EXPECT_EQ(handle()->getPosition(), Vec2(244.2f, 188));
    }
    EXPECT_FALSE(arrow()->isVisible());
    // Long enough for the pump to slide off to the right and for the door to rise: 3.5 seconds
    // after the last tap on the handle, both have arrived.
    wait(3);
    EXPECT_EQ(at(pump()), Vec2(1422.51f, 120));
    EXPECT_EQ(at(door()), kLetGoPlace);
    EXPECT_TRUE(arrow()->isVisible());
    EXPECT_EQ(at(arrow()), Vec2(676.79f, 358));

    // The door over the entrance; the arrow has shown its last step.
    dragTo(door(), at(doorMark()));
    EXPECT_EQ(at(door()), Vec2(724.2f, 342));
    EXPECT_EQ(played(kSuccessSound), ++successes);
    EXPECT_TRUE(starBurst()->isActive());
    EXPECT_FALSE(arrow()->isVisible());
    wait(2.1);
    EXPECT_EQ(at(stick(1)), kStickWaiting);

    // The two sticks under its front edge; next only after the second.
    dragTo(stick(1), at(tent()));
    EXPECT_EQ(at(stick(1)), Vec2(807.01f, 222));
    EXPECT_EQ(played(kSuccessSound), ++successes);
    EXPECT_TRUE(starBurst()->isActive());
    EXPECT_FALSE(nextButton()->isVisible());
    wait(2.1);
    dragTo(stick(2), at(tent()));
    EXPECT_EQ(at(stick(2)), Vec2(732.65f, 218));
    EXPECT_EQ(played(kSuccessSound), ++successes);
    EXPECT_TRUE(starBurst()->isActive());
    // Four nails, the door and two sticks make seven placed pieces. The back sound further down
    // stays at zero because no piece was let go away from its target on the way.
    EXPECT_EQ(played(kPlacedSound), 7u);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_FALSE(arrow()->isVisible());
    EXPECT_EQ(played(kBackSound), 0u);

    EXPECT_TRUE(assetProblems().empty());

    // Next leads on to the campfire, through the fade.
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_EQ(replacements(*harness), (std::vector<std::string>{"FireScene fade 0.500000"}));
    // Outlasts the half-second fade, so the campfire is the running scene by the time it is asked
    // for.
    wait(1);
    EXPECT_EQ(runningScene(), "FireScene");
}

TEST_F(CampSceneTest, TheCampSiteMovesWhileTheArrowPulses)
{
    // The trees come as two sets of seven, one still and one swaying. The sizes are asserted, not
    // just expected, because the lines below index into both vectors and could not go on with
    // fewer.
    const std::vector<Node*> still = pictures("camp/tree/3.png");
    const std::vector<Node*> swaying = pictures("camp/tree/4.png");
    ASSERT_EQ(still.size(), 7u);
    ASSERT_EQ(swaying.size(), 7u);
    EXPECT_EQ(at(still[3]), Vec2(556.06f, 368));
    EXPECT_EQ(at(swaying[3]), Vec2(556.06f, 386));
    // Anchored at the middle of its bottom edge, a swaying tree turns about its foot, so the foot
    // keeps its place while the crown moves.
    EXPECT_EQ(swaying[3]->getAnchorPoint(), Vec2(0.5f, 0));
    Node* cloud = picture("camp/cloud-2.png");

    // The arrow is squeezed in turns: narrow at half a second (0.8 by 1), flat at one second (1 by
    // 0.8). The trees have leant to 3 degrees after three seconds in all and to -3 after six,
    // hence the waits of 2 and 3 that follow.
    wait(0.5);
    EXPECT_NEAR(arrow()->getScaleX(), 0.8f, 0.02f);
    EXPECT_NEAR(arrow()->getScaleY(), 1, 0.02f);
    wait(0.5);
    EXPECT_NEAR(arrow()->getScaleX(), 1, 0.02f);
    EXPECT_NEAR(arrow()->getScaleY(), 0.8f, 0.02f);
    wait(2);
    for (Node* tree : swaying) {
        EXPECT_NEAR(tree->getRotation(), 3, 0.1f);
    }
    EXPECT_EQ(still[0]->getRotation(), 0);
    wait(3);
    EXPECT_NEAR(swaying[0]->getRotation(), -3, 0.1f);
    EXPECT_LT(at(cloud).x, 782.54f);
    EXPECT_EQ(at(cloud).y, 548);
}

TEST_F(CampSceneTest, PiecesWaitingBelowTheScreenAreOutOfReach)
{
    // A box whose top edge is below zero has no part on the canvas, so no touch on the canvas can
    // hit the piece. The pump and its handle wait beyond the right edge instead, and there the
    // left edge of the box counts.
    for (Node* piece : {nail(1), nail(2), nail(3), nail(4), hammer(), door(), stick(1), stick(2)}) {
        EXPECT_LT(canvasBox(piece).getMaxY(), 0) << piece->imageName();
    }
    EXPECT_GT(canvasBox(pump()).getMinX(), 960);
    EXPECT_GT(canvasBox(handle()).getMinX(), 960);

    // Touches along the bottom edge, and where the door and sticks will wait,
    // take nothing; only the first nail, risen, is within reach there.
    tapTent();
    harness->clearEvents();
    for (float x = 10; x < 960; x += 20) {
        // The first nail has risen to this x and may be taken, so the sweep leaves out drags that
        // start within 45 of it. The other drags, 20 apart, run up from the bottom edge, just
        // above the waiting pieces.
        if (std::abs(x - kRisenTool.x) > 45) {
            harness->drag(x, 0, x, 300, 3);
        }
    }
    harness->drag(524.2f, 100, 700, 300, 3);
    harness->drag(524.2f, 200, 700, 300, 3);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{}));
    EXPECT_EQ(at(hammer()), Vec2(725.89f, -70));
    EXPECT_EQ(at(door()), Vec2(524.2f, -100));
    EXPECT_EQ(at(stick(1)), Vec2(607.01f, -301));
    EXPECT_EQ(at(nail(2)), Vec2(725.89f, -36));
}

// At every blow the head of the turned hammer comes down on the nail's cap.
TEST_F(CampSceneTest, TheHammersHeadMeetsTheNailAtEachBlow)
{
    // The middle of the hammer's head in its picture, from its bottom left.
    const Vec2 head(66.7f, 65.5f);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("nail " + std::to_string(k));
        // Hammer steps lie two apart in Step, with a nail step between them, so nail 3 gives
        // Hammer1 + 4. Adding 1 more, as at the end of the loop, names the step that follows the
        // driving of this nail. Inserting a step among them breaks this sum.
        playUpTo(static_cast<Step>(static_cast<int>(Step::Hammer1) + 2 * (k - 1)));
        dragTo(hammer(), at(nailMark(k)));
        for (std::size_t blows = 1; blows <= 3; ++blows) {
            // Runs one frame at a time and stops on the frame in which the blow sounds, since the
            // angle of 20 degrees holds only around that moment. For nail 3 and blow 2 it waits
            // for sound number 8. The 120 frames are a limit: if the sound never comes, the
            // assertion below fails instead of the loop hanging.
            for (int frame = 0; frame < 120 && played(kHammerSound) < 3 * (k - 1) + blows; ++frame) {
                harness->frames(1);
            }
            ASSERT_EQ(played(kHammerSound), 3 * (k - 1) + blows);
            ASSERT_FLOAT_EQ(hammer()->getRotation(), 20);
            const Vec2 struck = hammer()->convertToWorldSpace(head);
            // Taken anew at each blow because the nail gets shorter. The head must come down
            // within the nail's width, and between the nail's middle and 10 above its top.
            const Rect nailBox = canvasBox(nail(k));
            EXPECT_NEAR(struck.x, nailBox.getMidX(), nailBox.size.width / 2);
            EXPECT_GT(struck.y, nailBox.getMidY());
            EXPECT_LT(struck.y, nailBox.getMaxY() + 10);
        }
        wait(k < 4 ? 3.6 : 2.6);
        nowAt(static_cast<Step>(static_cast<int>(Step::Hammer1) + 2 * (k - 1) + 1));
    }
}

// A case holds functions, not nodes: the table is built before a test has created its scene, so a
// piece can be looked up only once the running test passes itself in.
struct Rising {
    const char* name;
    Step step;
    // Starts the piece on its way up.
    std::function<void(CampSceneTest&)> sendUp;
    std::function<Node*(const CampSceneTest&)> piece;
};

// GoogleTest finds this overload through the type of its argument and shows the case by its name
// in messages, where it would otherwise print the bytes of the struct.
void PrintTo(const Rising& c, std::ostream* out) { *out << c.name; }

class TentPieceOnItsWayUp : public CampSceneTest, public ::testing::WithParamInterface<Rising> {};

// Taken while it rises, a piece would be pulled back onto its way by the
// rise, and carried off its target if it reached one.
TEST_P(TentPieceOnItsWayUp, APieceCannotBeTakenUntilItHasArrived)
{
    const Rising& c = GetParam();
    playUpTo(c.step);
    c.sendUp(*this);
    wait(1);
    Node* piece = c.piece(*this);
    harness->clearEvents();
    // The part of it that has come up into sight.
    const Rect box = canvasBox(piece);
    // At least 10 points of the piece must show. The touch then goes half way between the canvas's
    // bottom edge and the piece's top, so a top at 40 is touched at 20, which is on the canvas and
    // on the piece.
    ASSERT_GT(box.getMaxY(), 10);
    const Vec2 halfWay = at(piece);
    harness->drag(box.getMidX(), box.getMaxY() / 2, kAway.x, kAway.y, 5);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_GT(at(piece).y, halfWay.y) << "it rose on";
    EXPECT_NE(at(piece), kAway);

    // With the second waited above this makes 2.1 seconds since the piece set out, enough for it
    // to arrive. The same grab that was refused must now work, which shows that the rise was the
    // reason.
    wait(1.1);
    dragTo(piece, kAway, 1);
    EXPECT_FALSE(harness->soundsPlayed().empty()) << "it can be taken once it has come to rest";
}

// The last argument names the cases, as in
// CampScene/TentPieceOnItsWayUp.APieceCannotBeTakenUntilItHasArrived/nail. GoogleTest needs these
// names to be unique within the suite and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    CampScene, TentPieceOnItsWayUp,
    ::testing::Values(
        Rising{"nail", Step::FoldedTent, [](CampSceneTest& t) { t.tapOn(t.tent()); },
               [](const CampSceneTest& t) { return t.nail(1); }},
        Rising{"door", Step::Pump3,
               [](CampSceneTest& t) {
                   t.tapOn(t.handle());
                   // The tap does not send the door up at once: the stroke comes first. These 1.4
                   // seconds and the test's own second fall within its climb, and the further 1.1
                   // bring it to rest, 3.5 seconds after the tap.
                   t.wait(1.4);
               },
               [](const CampSceneTest& t) { return t.door(); }},
        Rising{"stick", Step::Door, [](CampSceneTest& t) { t.dragTo(t.door(), t.at(t.doorMark())); },
               [](const CampSceneTest& t) { return t.stick(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampSceneTest, TheFoldedTentTakesOneTap)
{
    tapOn(tent());
    wait(1);
    const Vec2 halfWay = at(nail(1));
    tapOn(tent());
    EXPECT_EQ(played(kTapSound), 1u);
    EXPECT_EQ(tent()->imageName(), "camp/camp/2.png");
    // A second tap that started another rise would leave two actions running on the nail. The nail
    // also has to arrive on time, 2.1 seconds after the first tap, which a restarted rise would
    // miss.
    EXPECT_EQ(nail(1)->getNumberOfRunningActions(), 1u);
    wait(1.1);
    EXPECT_EQ(at(nail(1)), kRisenTool);
    EXPECT_NE(halfWay, kRisenTool);
    tapOn(tent());
    EXPECT_EQ(played(kTapSound), 1u);
    EXPECT_EQ(at(nail(1)), kRisenTool);
}

TEST_F(CampSceneTest, TheHammerDrivesOnlyAPlacedNailNotYetDriven)
{
    // Before nail 1 is placed it stays below the screen; while it rises it cannot be taken.
    playUpTo(Step::Nail1);
    dragTo(nail(1), at(nailMark(1)));
    wait(1);
    const std::size_t taps = played(kTapSound);
    const Vec2 rising = at(hammer());
    // Touches the hammer a little above its middle while it is still coming up, and pulls towards
    // mark 1, where nail 1 already waits for it. The unchanged tap count shows that the hammer was
    // not taken.
    harness->drag(rising.x, rising.y + 20, 570, 36, 5);
    EXPECT_EQ(played(kTapSound), taps);
    wait(1.1);
    EXPECT_EQ(at(hammer()), kRisenTool);
    nowAt(Step::Hammer1);

    // Nail 1 driven, nail 2 placed: over mark 1 and over marks 3 and 4 the
    // hammer only follows the finger.
    playUpTo(Step::Hammer2);
    harness->clearEvents();
    down(kRisenTool);
    for (Vec2 overMark : {Vec2(570, 36), Vec2(790, 120), Vec2(870, 90)}) {
        move(overMark);
        EXPECT_EQ(at(hammer()), overMark);
    }
    // The first blow would fall within 1.15 seconds, so after 1.2 a strike begun over one of these
    // marks would have been heard and would have turned the hammer.
    wait(1.2);
    EXPECT_EQ(played(kHammerSound), 0u);
    EXPECT_EQ(hammer()->getRotation(), 0);
    EXPECT_FLOAT_EQ(nail(1)->getScaleY(), 0.6f);
    EXPECT_FLOAT_EQ(nail(2)->getScaleY(), 1);
    up({870, 90});
    EXPECT_EQ(at(hammer()), kRisenTool);
    EXPECT_EQ(played(kBackSound), 1u);
}

struct OtherMark {
    const char* name;
    Step step;
    int nail;
    // Places where the nail overlaps another nail's mark and not its own.
    std::vector<Vec2> overOtherMarks;
};

void PrintTo(const OtherMark& c, std::ostream* out) { *out << c.name; }

class TentNailOnAnotherMark : public CampSceneTest, public ::testing::WithParamInterface<OtherMark> {};

TEST_P(TentNailOnAnotherMark, ANailTakesOnlyItsOwnMark)
{
    const OtherMark& c = GetParam();
    playUpTo(c.step);
    harness->clearEvents();
    // Taken at its middle, the nail has its own middle under the finger, so its place can be
    // compared with the finger's directly.
    down(at(nail(c.nail)));
    for (Vec2 place : c.overOtherMarks) {
        move(place);
        EXPECT_EQ(at(nail(c.nail)), place);
    }
    up(c.overOtherMarks.back());
    EXPECT_EQ(at(nail(c.nail)), kRisenTool);
    EXPECT_FLOAT_EQ(nail(c.nail)->getScaleY(), 1);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound, kBackSound}));
    // As long as the hammer takes to rise after a nail is placed; by then it would be up if a
    // wrong mark had counted.
    wait(2.1);
    EXPECT_EQ(at(hammer()), Vec2(725.89f, -70)) << "the hammer does not rise";

    // Its own mark still takes it.
    placeNail(c.nail);
    EXPECT_EQ(played(kPlacedSound), 1u);
}

// The first nail tries marks 2, 3 and 4, the last nail marks 1, 2 and 3. Over mark 3 the last nail
// is held at 760 and not at 789.3, further from mark 4, which is its own and would take it.
INSTANTIATE_TEST_SUITE_P(
    CampScene, TentNailOnAnotherMark,
    ::testing::Values(OtherMark{"firstNail", Step::Nail1, 1, {{713.24f, 56}, {789.3f, 70}, {860.28f, 84}}},
                      OtherMark{"lastNail", Step::Nail4, 4, {{632.11f, 36}, {713.24f, 56}, {760, 70}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampSceneTest, LiftedWhileItStrikesTheHammerFollowsAnyFingerOnceFreeAgain)
{
    playUpTo(Step::Hammer1);
    down(at(hammer()));
    move(at(nailMark(1)));
    // Half a second is before the first blow, so the finger lifts while the hammer is already at
    // work. That lift neither sends the hammer back nor lets go of it; the rest of the test
    // depends on the hammer still counting as held. The third blow is over at 2.4 seconds.
    wait(0.5);
    up(at(nailMark(1)));
    EXPECT_EQ(played(kBackSound), 0u);
    wait(1.9);
    EXPECT_FLOAT_EQ(nail(1)->getScaleY(), 0.6f) << "the blows go on";
    wait(3.4);
    ASSERT_EQ(at(nail(2)), kRisenTool);
    nowAt(Step::Nail2);
    placeNail(2);
    ASSERT_EQ(at(hammer()), kRisenTool);

    // A finger that went down far from the hammer drags it, and its end sends it back.
    const std::size_t taps = played(kTapSound);
    down({300, 500}, 3);
    move({350, 520}, 3);
    EXPECT_EQ(at(hammer()), Vec2(350, 520));
    EXPECT_EQ(played(kTapSound), taps);
    up({350, 520}, 3);
    EXPECT_EQ(at(hammer()), kRisenTool);
    EXPECT_EQ(played(kBackSound), 1u);

    // Now it must be taken again.
    down({300, 500}, 4);
    move({350, 520}, 4);
    up({350, 520}, 4);
    EXPECT_EQ(at(hammer()), kRisenTool);
    EXPECT_EQ(played(kBackSound), 1u);
}

TEST_F(CampSceneTest, ThePumpHandleWorksOnlyBetweenStrokes)
{
    playUpTo(Step::Hammer4);
    dragTo(hammer(), at(nailMark(4)));
    // The blows, then the pump slides in.
    wait(3.8);
    ASSERT_LT(at(pump()).x, 1422.51f);
    ASSERT_GT(at(pump()).x, 722.51f);
    harness->clearEvents();
    tapOn(handle());
    EXPECT_TRUE(harness->logLines().empty()) << "while the pump slides in";
    wait(1.1);

    tapOn(handle());
    // A tenth of a second after a counted tap the stroke is still running and the tap is lost; 0.4
    // after it the handle is free again. The three taps in the loop come 0.2, 0.7 and 1.6 seconds
    // after the last counted one and must add neither a count nor a sound.
    wait(0.1);
    tapOn(handle());
    EXPECT_EQ(harness->logLines(), (std::vector<std::string>{"count 1"})) << "during a stroke";
    wait(0.3);
    tapOn(handle());
    wait(0.5);
    tapOn(handle());
    // During the last stroke, the pause after it, and while the pump leaves.
    for (double pause : {0.2, 0.5, 0.9}) {
        wait(pause);
        tapOn(handle());
    }
    EXPECT_EQ(harness->logLines(), (std::vector<std::string>{"count 1", "count 2", "count 3"}));
    wait(2);
    EXPECT_EQ(played(kTapSound), 3u);
    EXPECT_EQ(tent()->imageName(), "camp/camp/5.png");
    EXPECT_EQ(at(door()), kLetGoPlace);
}

// One case of a piece dropped in the wrong place. The number of back sounds is a total since the
// level started, which works because playUpTo drops nothing amiss on the way; the second stick
// goes back without a sound, hence its zero.
struct LetGo {
    const char* name;
    Step step;
    std::function<Node*(const CampSceneTest&)> piece;
    Vec2 backAt;
    std::size_t backSounds;
    // Where the piece goes to end its step.
    std::function<Vec2(const CampSceneTest&)> target;
};

void PrintTo(const LetGo& c, std::ostream* out) { *out << c.name; }

class TentPieceLetGoAway : public CampSceneTest, public ::testing::WithParamInterface<LetGo> {};

TEST_P(TentPieceLetGoAway, APieceGoesBackToItsPlaceAndItsStepStaysOpen)
{
    const LetGo& c = GetParam();
    playUpTo(c.step);
    Node* piece = c.piece(*this);
    // Steps played on the way here have brought successes of their own, so the count is compared
    // with this one and not with zero.
    const std::size_t successes = played(kSuccessSound);
    dragAway(piece);
    EXPECT_EQ(at(piece), c.backAt);
    EXPECT_EQ(played(kBackSound), c.backSounds);
    EXPECT_EQ(played(kSuccessSound), successes);

    dragTo(piece, c.target(*this));
    // The hammer's success is its third blow.
    wait(2.5);
    EXPECT_EQ(played(kSuccessSound), successes + 1);
    EXPECT_EQ(played(kBackSound), c.backSounds);
}

INSTANTIATE_TEST_SUITE_P(
    CampScene, TentPieceLetGoAway,
    ::testing::Values(
        LetGo{"nail", Step::Nail1, [](const CampSceneTest& t) { return t.nail(1); }, kRisenTool, 1,
              [](const CampSceneTest& t) { return t.at(t.nailMark(1)); }},
        LetGo{"hammer", Step::Hammer1, [](const CampSceneTest& t) { return t.hammer(); }, kRisenTool, 1,
              [](const CampSceneTest& t) { return t.at(t.nailMark(1)); }},
        LetGo{"door", Step::Door, [](const CampSceneTest& t) { return t.door(); }, kLetGoPlace, 1,
              [](const CampSceneTest& t) { return t.at(t.doorMark()); }},
        LetGo{"firstStick", Step::Stick1, [](const CampSceneTest& t) { return t.stick(1); }, kLetGoPlace, 1,
              [](const CampSceneTest& t) { return t.at(t.tent()); }},
        LetGo{"secondStickSilently", Step::Stick2, [](const CampSceneTest& t) { return t.stick(2); }, kLetGoPlace, 0,
              [](const CampSceneTest& t) { return t.at(t.tent()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CampSceneTest, EachSuccessRestartsTheBurstEvenWhileTheLastStillShows)
{
    playUpTo(Step::Stick1);
    placeStick(1);
    ASSERT_FALSE(starBurst()->isActive());
    ASSERT_GT(starBurst()->getParticleCount(), 0) << "the last sparks still fall";
    dragTo(stick(2), at(tent()), 1);
    EXPECT_TRUE(starBurst()->isActive());
    EXPECT_TRUE(starBurst()->isVisible());
    // From its beginning: it emits for its whole length again.
    wait(1.4);
    EXPECT_TRUE(starBurst()->isActive());
    wait(0.1);
    EXPECT_FALSE(starBurst()->isActive());
}

TEST_F(CampSceneTest, BackLeadsToTheSingAlongAtAnyMoment)
{
    const std::vector<std::pair<const char*, std::function<void()>>> moments = {
        {"at the folded tent", [&] {}},
        {"while a nail rises", [&] { tapOn(tent()); wait(1); }},
        {"holding a nail", [&] { playUpTo(Step::Nail2); down(kRisenTool, 1); move({400, 300}, 1); }},
        {"while the hammer strikes", [&] { playUpTo(Step::Hammer1); dragTo(hammer(), at(nailMark(1))); wait(1.5); }},
        {"in a pump stroke", [&] { playUpTo(Step::Pump2); tapOn(handle()); }},
        {"with the tent pitched", [&] { playUpTo(Step::Done); }},
    };
    for (const auto& [when, reach] : moments) {
        // Each moment needs a fresh level, since playUpTo plays forward from the start and the
        // round before has left for another scene.
        startAgain();
        reach();
        harness->clearEvents();
        tapOn(backButton());
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound})) << when;
        EXPECT_EQ(replacements(*harness), (std::vector<std::string>{"MusicScene fade 0.500000"})) << when;
        // Finger 1 is still down in the round that holds a nail. Cancelling it keeps that touch
        // out of the next round, and the second that follows outlasts the fade.
        harness->cancel(1);
        wait(1);
    }
}

// A cancelled touch runs none of the end-of-touch rules: the nail stays where
// the finger left it, still held, until some other touch ends.
TEST_F(CampSceneTest, ACancelledTouchPutsNothingBack)
{
    playUpTo(Step::Nail1);
    down(kRisenTool, 1);
    move({400, 300}, 1);
    harness->clearEvents();
    harness->cancel(1);
    harness->frames(1);
    EXPECT_EQ(at(nail(1)), Vec2(400, 300));
    EXPECT_TRUE(harness->soundsPlayed().empty());

    // This finger lands away from the nail and so makes no tap sound, but a move asks only whether
    // the nail is held, not which finger took it.
    down(kAway, 2);
    EXPECT_EQ(played(kTapSound), 0u);
    move({420, 320}, 2);
    EXPECT_EQ(at(nail(1)), Vec2(420, 320)) << "still held, it follows the next finger that moves";
    up({420, 320}, 2);
    EXPECT_EQ(at(nail(1)), kRisenTool);
    EXPECT_EQ(played(kBackSound), 1u);
}

TEST_F(CampSceneTest, NoFingerTakesTheHammerWhileItStrikes)
{
    playUpTo(Step::Hammer1);
    dragTo(hammer(), at(nailMark(1)));
    // Between the first blow at about 1.15 seconds and the second at 1.75. As the events are
    // cleared here, just two hammer sounds are left to count below.
    wait(1.2);
    harness->clearEvents();
    const Rect box = canvasBox(hammer());
    harness->drag(box.getMidX(), box.getMidY(), kAway.x, kAway.y, 5);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_NE(at(hammer()), kAway);

    wait(1.2);
    EXPECT_FLOAT_EQ(nail(1)->getScaleY(), 0.6f);
    EXPECT_EQ(played(kHammerSound), 2u) << "the second and third blows, where they were due";
    EXPECT_EQ(played(kBackSound), 0u);
    wait(1.5);
    EXPECT_EQ(at(hammer()), Vec2(725.89f, -70));
}

} // namespace
