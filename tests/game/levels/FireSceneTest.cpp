/*
 * Plays the campfire level by touch from the first stone to the lit fire, and checks steps that
 * are tried early, let go short or interrupted. Pieces go in strictly in table order; the last one
 * brings the match box, opening the box brings the match, and the match on the first log lights
 * the fire. Tests that need a later step reach it with putInUpTo, strikeMatch or lightFire. These
 * leave sounds in the record, so events are often cleared before an exact sound check. The last
 * three tests replace scenes themselves to follow the looping crackle and the way back.
 */
#include "FireSceneFixture.h"

#include "levels/camp/FishScene.h"
#include "levels/camp/FruitScene.h"
#include "levels/camp/ParachuteScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainScene.h"
#include "menus/SelectionScene.h"

#include <functional>
#include <utility>

using namespace engine;
using namespace fire_test;

namespace {

TEST_F(FireSceneTest, TheRingTheWoodAndTheMatchLightTheFireAndNextGoesThroughTheLoadingScreen)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_TRUE(assetProblems().empty());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_FALSE(starBurst()->isVisible());
    EXPECT_EQ(starBurst()->getLocalZOrder(), 20);
    EXPECT_TRUE(pointerArrow()->isVisible());
    EXPECT_EQ(pointerArrow()->getPosition(), Vec2(866.08f, 354));
    EXPECT_FALSE(dropArrow()->isVisible());
    // The fire's particle system does not exist until the match lights it, unlike the star burst,
    // which is there from the start but hidden.
    EXPECT_EQ(fire(), nullptr);

    for (std::size_t k = 0; k < kPieces.size(); ++k) {
        const PieceCase& piece = kPieces[k];
        SCOPED_TRACE(piece.image);
        ASSERT_FALSE(slot(k)->isVisible());
        // The scale is what tells two sprites of the same picture apart: loose looks for one below
        // 1, slot for exactly 1.
        EXPECT_EQ(loose(k)->getScaleX(), k < kFirstLog ? 0.6f : 0.5f);
        harness->clearEvents();

        // Taken and held on its way: the arrow over its place.
        down(piece.loose);
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
        // The midpoint is raised by 160 to keep the piece clear of its place, where mere contact
        // would put it in. The first stone is held at (684.48, 387).
        const Vec2 halfway = (piece.loose + piece.slot) * 0.5f + Vec2(0, 160);
        move(halfway);
        EXPECT_EQ(loose(k)->getPosition(), halfway);
        EXPECT_FALSE(pointerArrow()->isVisible());
        EXPECT_TRUE(dropArrow()->isVisible());
        EXPECT_EQ(dropArrow()->getPosition(), piece.dropArrow);
        // Zero in each round, because clearEvents above also wipes the drop sounds of the pieces
        // before.
        EXPECT_EQ(played(kDropSound), 0u);

        // In its place: the loose piece gives way to the placed one.
        move(piece.slot);
        // The piece already went in during the move, so this lift must add no return sound to the
        // list below.
        up(piece.slot);
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound, kDropSound, kSuccessSound}));
        EXPECT_FALSE(loose(k)->isVisible());
        EXPECT_TRUE(slot(k)->isVisible());
        EXPECT_EQ(slot(k)->getPosition(), piece.slot);
        EXPECT_FALSE(dropArrow()->isVisible());
        EXPECT_TRUE(starBurst()->isVisible());
        EXPECT_TRUE(starBurst()->isActive());
        // The last log has no value here: nothing is left to point at until the match box arrives.
        if (piece.pointerAfter) {
            EXPECT_TRUE(pointerArrow()->isVisible());
            EXPECT_EQ(pointerArrow()->getPosition(), *piece.pointerAfter);
        }
    }

    // With the last log in, the match box slides in; the match travels in it, unseen.
    EXPECT_FALSE(pointerArrow()->isVisible());
    // The slide takes more than one second but no more than 2.1, so this catches the box still on
    // its way in from the right.
    wait(1);
    EXPECT_FALSE(matchStick()->isVisible());
    EXPECT_GT(matchBox()->getPosition().x, kMatchBoxReady.x);
    wait(1.1);
    EXPECT_EQ(matchBox()->getPosition(), kMatchBoxReady);
    EXPECT_EQ(matchStick()->getPosition(), kMatchInBox);
    EXPECT_TRUE(pointerArrow()->isVisible());
    EXPECT_EQ(pointerArrow()->getPosition(), kMatchBoxReady + Vec2(0, 50));

    // The box opens and the match comes out; struck, it burns and the box leaves.
    harness->clearEvents();
    tapOn(matchBox());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_EQ(matchBox()->imageName(), "fire/match box/2.png");
    EXPECT_FALSE(pointerArrow()->isVisible());
    EXPECT_TRUE(matchStick()->isVisible());
    EXPECT_FALSE(matchFlame()->isVisible());
    wait(1.1);
    // The match has risen by 11, from y 154 in the box to 165.
    EXPECT_EQ(matchStick()->getPosition(), kMatchStruck);
    EXPECT_TRUE(matchFlame()->isVisible());
    EXPECT_TRUE(pointerArrow()->isVisible());
    wait(2);
    // Back where it came from, 400 to the right of its ready place and beyond the 960-wide canvas.
    EXPECT_EQ(matchBox()->getPosition(), kMatchBoxAway);

    // The match to the wood: the fire, its crackle, the last success, next.
    harness->clearEvents();
    down(kMatchStruck);
    // A short move to (823.94, 185), still clear of the wood, so the drop arrow can be seen before
    // the fire is lit.
    move(kMatchStruck + Vec2(-60, 20));
    EXPECT_TRUE(dropArrow()->isVisible());
    EXPECT_EQ(dropArrow()->getPosition(), Vec2(599.04f, 234));
    move(kPieces[kFirstLog].slot);
    // The match lights the fire on contact, with the finger still down, so the list is complete
    // before the lift.
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound, kCrackleSound, kSuccessSound}));
    EXPECT_EQ(cracklesPlaying(), 1u);
    EXPECT_FALSE(matchStick()->isVisible());
    EXPECT_FALSE(dropArrow()->isVisible());
    EXPECT_TRUE(nextButton()->isVisible());
    ASSERT_NE(fire(), nullptr);
    EXPECT_EQ(fire()->getPosition(), Vec2(610.14f, 128));
    EXPECT_EQ(fire()->getScaleX(), 1.3f);
    EXPECT_EQ(fire()->getScaleY(), 0.6f);
    EXPECT_EQ(fire()->getLocalZOrder(), 10);
    up(kPieces[kFirstLog].slot);
    // Lifting the finger once the fire is lit does not send the match back.
    EXPECT_EQ(played(kReturnSound), 0u);
    wait(3);
    EXPECT_TRUE(fire()->isActive());
    EXPECT_GT(fire()->getParticleCount(), 0);

    // Next: the loading screen, which then leads to the fishing.
    LoadingScene::sceneNum = 1;
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    const auto replace = harness->eventsNamed("replace");
    ASSERT_EQ(replace.size(), 1u);
    EXPECT_EQ(replace[0].text("scene"), "LoadingScene");
    EXPECT_EQ(replace[0].text("transition"), "fade");
    // It was set to 1 before the tap, so the 2 shows that next wrote it.
    EXPECT_EQ(LoadingScene::sceneNum, 2);
}

TEST_F(FireSceneTest, APieceWhoseTurnHasNotComeOrThatIsInPlaceDoesNotReact)
{
    struct Case {
        const char* what;
        std::size_t placedBefore; // pieces already in: 0 to this - 1
        std::size_t tried;
    };
    const Case cases[] = {
        {"the third stone while the second lies loose", 1, 2},
        {"the first log before the ring is closed", 3, kFirstLog},
        {"the last log while the fourth lies loose", 10, kLastPiece},
    };
    // Kept across the cases, whose counts rise from 1 to 3 to 10, so each round lays only what is
    // still lacking: piece 0, then 1 and 2, then 3 to 9.
    std::size_t inPlace = 0;
    for (const Case& c : cases) {
        while (inPlace < c.placedBefore) {
            putIn(inPlace++);
        }
        // putIn makes sounds of its own, which must not count against the refused piece.
        harness->clearEvents();
        drag(kPieces[c.tried].loose, kPieces[c.tried].slot);
        EXPECT_TRUE(harness->soundsPlayed().empty()) << c.what;
        EXPECT_EQ(loose(c.tried)->getPosition(), kPieces[c.tried].loose) << c.what;
        EXPECT_TRUE(loose(c.tried)->isVisible()) << c.what;
        EXPECT_FALSE(slot(c.tried)->isVisible()) << c.what;
    }

    // The first stone, in its place, is not taken again where it was let go.
    harness->clearEvents();
    // The hidden sprite still has a position, so the touch lands where a second grab would have to
    // begin.
    down(centre(loose(0)));
    move({700, 400});
    up({700, 400});
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_FALSE(loose(0)->isVisible());
    EXPECT_NE(loose(0)->getPosition(), Vec2(700, 400));
}

TEST_F(FireSceneTest, APieceLetGoShortOfItsPlaceGoesBackWithTheReturnSound)
{
    std::size_t inPlace = 0;
    // One stone and one log, each tried when its turn has come.
    for (const std::size_t k : {std::size_t{0}, kFirstLog}) {
        SCOPED_TRACE(kPieces[k].image);
        while (inPlace < k) {
            putIn(inPlace++);
        }
        const Vec2 pointerBefore = pointerArrow()->getPosition();
        harness->clearEvents();
        // Ends at (764.48, 344) for the stone and (571.8, 346) for the log, both clear of their
        // places.
        drag(kPieces[k].loose, kPieces[k].loose + Vec2(-100, 40));
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound, kReturnSound}));
        EXPECT_EQ(loose(k)->getPosition(), kPieces[k].loose);
        EXPECT_TRUE(loose(k)->isVisible());
        EXPECT_FALSE(slot(k)->isVisible());
        EXPECT_TRUE(pointerArrow()->isVisible());
        EXPECT_EQ(pointerArrow()->getPosition(), pointerBefore);
        EXPECT_FALSE(dropArrow()->isVisible());

        // Tried again, it goes in.
        putIn(k);
        EXPECT_TRUE(slot(k)->isVisible());
        // Counts the piece just put in, so the next round goes on from index 1 instead of laying
        // the first stone again.
        ++inPlace;
    }
}

// The loose piece's box is the scaled one, its place's the full one.
TEST_F(FireSceneTest, APieceWhoseBoxOnlyTouchesACornerOfItsPlaceIsIn)
{
    // Closes the ring first, as a log cannot be taken before that.
    putInUpTo(kFirstLog - 1);
    for (const std::size_t k : {kFirstLog, kFirstLog + 1}) {
        SCOPED_TRACE(kPieces[k].image);
        const Rect place = canvasBox(slot(k));
        const Size held = canvasBox(loose(k)).size;
        // The piece's bottom-right corner by the place's top-left one.
        auto besideCorner = [&](float overlap) {
            // With overlap 2, the held box's right edge is 2 past the place's left edge and its
            // bottom edge 2 below the place's top. With -2 there is a gap of 2 both ways. Half the
            // held size comes in because the finger sets the piece's middle, not its corner.
            return Vec2(place.getMinX() - held.width / 2 + overlap, place.getMaxY() + held.height / 2 - overlap);
        };
        down(kPieces[k].loose);
        move(besideCorner(-2));
        EXPECT_TRUE(loose(k)->isVisible());
        // No events are cleared in this test, so the count is 7 for the first log and 8 for the
        // second.
        EXPECT_EQ(played(kDropSound), k) << "only the pieces before it are in";
        move(besideCorner(2));
        EXPECT_FALSE(loose(k)->isVisible());
        EXPECT_TRUE(slot(k)->isVisible());
        up(besideCorner(2));
    }
}

TEST_F(FireSceneTest, EveryLoosePieceLiesOnTheScreenClearOfItsPlace)
{
    const Rect canvas(0, 0, 960, 640);
    for (std::size_t k = 0; k < kPieces.size(); ++k) {
        const Rect box = canvasBox(loose(k));
        // Two opposite corners inside the canvas put the whole box inside.
        EXPECT_TRUE(canvas.containsPoint({box.getMinX(), box.getMinY()}) &&
                    canvas.containsPoint({box.getMaxX(), box.getMaxY()}))
            << kPieces[k].image;
        // Contact alone puts a piece in, so one that overlapped its place from the start could go
        // in without being carried there.
        EXPECT_FALSE(box.intersectsRect(canvasBox(slot(k)))) << kPieces[k].image;
    }
}

TEST_F(FireSceneTest, TheMatchBoxAndTheMatchWaitForTheirTurn)
{
    // Before the wood is laid, where the box and the match will be, nothing.
    for (const Vec2 spot : {kMatchBoxReady, kMatchInBox, kMatchStruck}) {
        harness->tap(spot.x, spot.y);
    }
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(matchBox()->getPosition(), kMatchBoxAway);

    // While it slides in, the box does not open.
    putInUpTo(kLastPiece);
    // Less than half of the 2.1 seconds that strikeMatch allows for the slide.
    wait(1);
    harness->clearEvents();
    tapOn(matchBox());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_EQ(matchBox()->imageName(), "fire/match box/1.png");
    EXPECT_FALSE(matchStick()->isVisible());

    // Opened once; while the match comes out it cannot be taken, and the
    // open box does not open again.
    wait(1.1);
    tapOn(matchBox());
    wait(0.5);
    harness->clearEvents();
    // The match is moving, so the drag has to start from where it is at this moment, not from a
    // constant.
    const Vec2 coming = matchStick()->getPosition();
    drag(coming, {700, 300});
    tapOn(matchBox());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    // With the 0.5 above this makes the 1.1 seconds that strikeMatch allows, so the refused drag
    // and tap have not held up the match.
    wait(0.6);
    EXPECT_EQ(matchStick()->getPosition(), kMatchStruck);
    EXPECT_TRUE(matchFlame()->isVisible());
    EXPECT_EQ(fire(), nullptr);
}

TEST_F(FireSceneTest, TheMatchLetGoAwayFromTheWoodGoesBackBelowWhereItWasStruckAndKeepsBurning)
{
    strikeMatch();
    harness->clearEvents();
    drag(kMatchStruck, {780, 300});
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound, kReturnSound}));
    // It returns to y 154, not to the 165 it was taken from, which is why the second drag starts
    // at kMatchInBox.
    EXPECT_EQ(matchStick()->getPosition(), kMatchInBox);
    EXPECT_TRUE(matchStick()->isVisible());
    EXPECT_TRUE(matchFlame()->isVisible());
    EXPECT_TRUE(pointerArrow()->isVisible());
    EXPECT_FALSE(dropArrow()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());

    drag(kMatchInBox, kPieces[kFirstLog].slot);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_EQ(cracklesPlaying(), 1u);
}

TEST_F(FireSceneTest, OnlyTheFirstLogsPlaceLightsTheFire)
{
    strikeMatch();
    struct Case {
        const char* what;
        std::size_t piece;
        Vec2 finger;
    };
    // Each finger position brings the match over a piece that is laid but is not the first log.
    // The ASSERTs below confirm this from the real boxes, so a changed picture stops the test
    // there instead of letting it pass without touching anything.
    const Case cases[] = {
        {"over the top of the third log only", kFirstLog + 2, {610, 252}},
        {"over the first stone only", 0, {440, 150}},
    };
    // One touch is held through both cases and the final move, since a lift away from the first
    // log would send the match back.
    down(kMatchStruck);
    for (const Case& c : cases) {
        move(c.finger);
        const Rect match = canvasBox(matchStick());
        ASSERT_TRUE(match.intersectsRect(canvasBox(slot(c.piece)))) << c.what;
        ASSERT_FALSE(match.intersectsRect(canvasBox(slot(kFirstLog)))) << c.what;
        EXPECT_TRUE(matchStick()->isVisible()) << c.what;
        EXPECT_EQ(played(kCrackleSound), 0u) << c.what;
        EXPECT_FALSE(nextButton()->isVisible()) << c.what;
    }
    move(kPieces[kFirstLog].slot);
    EXPECT_EQ(played(kCrackleSound), 1u);
}

TEST_F(FireSceneTest, ACancelledTouchLeavesThePieceTakenWhereItWasUntilAnotherTouchEnds)
{
    const Vec2 dragged{760, 420};
    down(kPieces[0].loose);
    move(dragged);
    // Unlike a lift, a cancel neither sends the piece back nor lets go of it.
    harness->cancel(0);
    harness->frames(5);
    EXPECT_EQ(loose(0)->getPosition(), dragged);
    EXPECT_EQ(played(kReturnSound), 0u);

    // Still taken: another finger moves it, and its lift sends it back.
    down({100, 600}, 1);
    // The second finger came down far from the stone, yet its move brings the stone to it, because
    // the level still holds that piece as taken.
    move({700, 400}, 1);
    EXPECT_EQ(loose(0)->getPosition(), Vec2(700, 400));
    up({700, 400}, 1);
    EXPECT_EQ(loose(0)->getPosition(), kPieces[0].loose);
    EXPECT_EQ(played(kReturnSound), 1u);
}

// The crackle goes on in the scenes that follow; a fire lit again on a later
// visit does not add a second endless crackle to the one still playing.
TEST_F(FireSceneTest, LeavingTheLitCampfireAndComingBackKeepsOneCrackle)
{
    lightFire();
    ASSERT_EQ(cracklesPlaying(), 1u);
    tapOn(nextButton());
    // Gives the fade time to finish, so that the loading scene is the running one.
    wait(1);
    ASSERT_EQ(runningScene(), "LoadingScene");
    EXPECT_EQ(cracklesPlaying(), 1u);

    harness->director().replaceScene(FireScene::createScene());
    harness->frames(2);
    ASSERT_EQ(runningScene(), "FireScene");
    EXPECT_EQ(cracklesPlaying(), 1u);
    lightFire();
    EXPECT_TRUE(nextButton()->isVisible());
    ASSERT_NE(fire(), nullptr);
    EXPECT_EQ(cracklesPlaying(), 1u);
    // cracklesPlaying counts by path, while this counts loops of any sound. Both at 1 means the
    // crackle is the only loop.
    EXPECT_EQ(harness->audio().loopingCount(), 1u);
}

// The camp's evening goes on with its fire heard: the lake, the orchard and
// the jump. Where the trip starts again, the title screen or the map, it ends;
// a fire lit after that crackles again.
TEST_F(FireSceneTest, TheCrackleCarriesOnThroughTheCampAndEndsWithTheTitleScreenOrTheMap)
{
    const std::vector<std::pair<const char*, Scene* (*)()>> ends = {
        {"MainScene", &MainScene::createScene},
        {"SelectionScene", &SelectionScene::createScene},
    };
    for (const auto& [end, create] : ends) {
        SCOPED_TRACE(end);
        // Each round needs a fire of its own, as the scene that ended the round before also
        // stopped its crackle.
        harness->director().replaceScene(FireScene::createScene());
        harness->frames(2);
        lightFire();
        ASSERT_EQ(cracklesPlaying(), 1u);
        // The scenes are listed as function pointers, so each is built only when its turn comes.
        for (Scene* (*next)() : {&FishScene::createScene, &FruitScene::createScene, &ParachuteScene::createScene}) {
            harness->director().replaceScene(next());
            harness->frames(2);
            EXPECT_EQ(cracklesPlaying(), 1u) << runningScene();
        }
        // Noted before the change of scene, so that the stop event can be matched to this very
        // sound.
        const unsigned crackle = lastId(kCrackleSound);

        harness->clearEvents();
        harness->director().replaceScene(create());
        // No frame has been run since the call, so the stop belongs to building or replacing the
        // scene. Being at the front, it also precedes any other sound event of the new scene.
        const std::vector<TraceEvent> sounds = harness->eventsNamed("sound");
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front().text("op"), "stop");
        EXPECT_EQ(sounds.front().number("id"), crackle) << "stopped as the scene is built";
        harness->frames(2);
        EXPECT_EQ(harness->audio().loopingCount(), 0u);
    }

    harness->director().replaceScene(FireScene::createScene());
    harness->frames(2);
    lightFire();
    EXPECT_TRUE(harness->audio().isLooping(lastId(kCrackleSound)));
}

TEST_F(FireSceneTest, BackLeadsToTheTentFromEveryStep)
{
    // Each moment pairs a label with the steps that reach it. The loop puts up a new campfire
    // before each one, so no moment builds on the one before.
    const std::vector<std::pair<const char*, std::function<void(FireSceneTest&)>>> moments = {
        {"at the start", [](FireSceneTest&) {}},
        {"holding a stone", [](FireSceneTest& t) { t.down(kPieces[0].loose, 1); t.move({700, 400}, 1); }},
        {"while the match box slides in", [](FireSceneTest& t) { t.putInUpTo(kLastPiece); t.wait(1); }},
        {"with the fire burning", [](FireSceneTest& t) { t.lightFire(); }},
    };
    for (const auto& [when, reach] : moments) {
        harness->director().replaceScene(FireScene::createScene());
        harness->frames(2);
        reach(*this);
        harness->clearEvents();
        tapOn(backButton());
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound})) << when;
        std::vector<std::string> requested;
        for (const TraceEvent& e : harness->eventsNamed("replace")) {
            // One string for each request, so the comparison also fails if back asks for a second
            // scene.
            requested.push_back(e.text("scene") + " " + e.text("transition"));
        }
        EXPECT_EQ(requested, (std::vector<std::string>{"CampScene fade"})) << when;
        // Ends the touch of the moment that holds a stone with finger 1, so it does not carry over
        // into the next round.
        harness->cancel(1);
        // Lets the change to the tent run on before the next round replaces the scene.
        harness->frames(40);
    }
}

} // namespace
