/*
 * Plays the ironing level with the fixture's drags and follows each cloth by the clock: about 3 s
 * of pressing from the first contact, 1.5 s on show, 1 s sliding out and 1 s for the next to slide
 * in. Most waits end just before or just after one of these moments, so a changed duration in the
 * level shows up here. Progress is read from the positions of iron and clothes, from which picture
 * is visible and from how often the sparkle has sounded.
 */
#include "IroningSceneFixture.h"

#include <string>
#include <vector>

using namespace engine;
using namespace ironing_test;

namespace {

TEST_F(IroningSceneTest, ElevenClothesArePressedOneAfterAnotherAndThenNextIsShown)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showAddBanner"}));
    EXPECT_EQ(backButton()->getPosition(), Vec2(52.8f, 482));
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(iron()->getAnchorPoint(), Vec2(0.5f, 0.9f));
    EXPECT_FALSE(starBurst()->isActive());
    // Starts at 2 because cloth 1 is the one due on the board a second later.
    for (int n = 2; n <= kClothes; ++n) {
        EXPECT_EQ(crumpled(n)->getPosition(), kWaiting) << n;
        EXPECT_FALSE(pressed(n)->isVisible()) << n;
    }
    wait(1);
    EXPECT_EQ(crumpled(1)->getPosition(), kBoard);

    for (int n = 1; n <= kClothes; ++n) {
        SCOPED_TRACE("cloth " + std::to_string(n));
        ASSERT_EQ(crumpled(n)->getPosition(), kBoard);
        // In two strokes: only the last one touches the cloth.
        dragIron(kBoard, 2);
        EXPECT_EQ(iron()->getPosition(), kBoard) << "the iron stays where it was let go";
        // This wait and the next, 2.8 s and 0.25 s, enclose the end of the press at 3 s.
        wait(2.8);
        EXPECT_TRUE(crumpled(n)->isVisible());
        // Counts from the start of the level: while cloth 4 is being pressed, three sparkles have
        // sounded.
        EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(n - 1));

        // Pressed: the sparkle and the burst, the iron back on its stand.
        wait(0.25);
        EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(n));
        EXPECT_TRUE(starBurst()->isActive());
        EXPECT_EQ(iron()->getPosition(), kStand);
        EXPECT_FALSE(crumpled(n)->isVisible());
        EXPECT_TRUE(pressed(n)->isVisible());
        EXPECT_EQ(pressed(n)->getPosition(), kBoard);

        // On show for a moment, then out on the right.
        wait(1.4);
        EXPECT_EQ(pressed(n)->getPosition(), kBoard);
        // Now 5.65 s after the iron was let go, just past the 3 + 1.5 + 1 s at which the cloth is
        // out.
        wait(1.2);
        EXPECT_EQ(pressed(n)->getPosition(), kGone);
        EXPECT_EQ(harness->logLines().back(), "array index : " + std::to_string(n));
        EXPECT_EQ(nextButton()->isVisible(), n == kClothes);
        if (n < kClothes) {
            wait(1);
            EXPECT_EQ(crumpled(n + 1)->getPosition(), kBoard);
        }
    }
    EXPECT_EQ(harness->logLines().size(), static_cast<std::size_t>(kClothes));

    // Done: the iron stays on its stand.
    dragIron(kBoard);
    // The drag starts on the iron and ends on the board, so the iron would be there if it could
    // still be taken.
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(played(kSparkle), static_cast<std::size_t>(kClothes));

    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("DressupScene");
    wait(0.6);
    EXPECT_EQ(runningScene(), "DressupScene");
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(IroningSceneTest, TheFirstContactStartsThePressAndTakingTheIronAwayDoesNotCancelIt)
{
    wait(1);
    // Just touching the cloth's box, at its lower left corner.
    const Rect cloth = canvasBox(crumpled(1));
    const Rect ironBox = canvasBox(iron());
    const Vec2 handleAboveBottomLeft = iron()->getPosition() - Vec2(ironBox.getMinX(), ironBox.getMinY());
    // Places the iron's box so that its upper right corner overlaps the cloth's lower left by one
    // point each way: with a cloth starting at x 300 and an iron 100 wide, the box runs from 201
    // to 301. The offset then turns that corner into the iron's position, which is where the
    // finger has to go.
    const Vec2 touching = Vec2(cloth.getMinX() - ironBox.size.width + 1, cloth.getMinY() - ironBox.size.height + 1) +
                          handleAboveBottomLeft;
    down(kStand);
    move({200, 150});
    move(touching);
    ASSERT_TRUE(canvasBox(iron()).intersectsRect(cloth));
    // Away again, and back over the cloth: still only the one press.
    move({200, 150});
    wait(1);
    move(kBoard);
    wait(1.85);
    EXPECT_EQ(played(kSparkle), 0u);
    EXPECT_TRUE(crumpled(1)->isVisible());
    // Close to 3 s after the first contact. Had the second contact started the press anew, the
    // sparkle would be about another second away.
    wait(0.2);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_FALSE(crumpled(1)->isVisible());
    up(kBoard);
    wait(5);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_TRUE(crumpled(2)->isVisible());
}

TEST_F(IroningSceneTest, TheIronHeldThroughThePressNoLongerFollowsThatFinger)
{
    wait(1);
    down(kStand);
    move(kBoard);
    // No wait is needed, as time passes with the moves: at a frame each, 200 of them last 3.3 s,
    // longer than the press. The finger swings 30 points to either side, so it is still moving
    // when the iron goes back.
    for (int i = 0; i < 200; ++i) {
        move(kBoard + Vec2(i % 2 ? 30.0f : -30.0f, 0));
    }
    ASSERT_EQ(played(kSparkle), 1u);
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(iron()->getTag(), 0);
    // The same finger is still down and moves on, but the iron has been taken from it and must
    // stay on the stand.
    move({700, 300});
    EXPECT_EQ(iron()->getPosition(), kStand);
    up({700, 300});
    EXPECT_EQ(iron()->getPosition(), kStand);
}

struct Moment {
    const char* name;
    // Seconds from the press.
    double after;
};

void PrintTo(const Moment& c, std::ostream* out) { *out << c.name; }

class IroningWhilePressedClothShows : public IroningSceneTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(IroningWhilePressedClothShows, CannotBePickedUp)
{
    wait(1);
    dragIron(kBoard);
    // The two cases fall 3.25 s and 4.85 s after the drag: the first while the cloth lies on show,
    // the second within the second it takes to slide out.
    wait(3.05 + GetParam().after);
    ASSERT_EQ(iron()->getPosition(), kStand);
    dragIron({500, 400});
    EXPECT_EQ(iron()->getPosition(), kStand);
    EXPECT_EQ(played(kSparkle), 1u);
    EXPECT_EQ(harness->soundsPlayed().size(), 1u) << "a touch on the iron makes no sound";
}

INSTANTIATE_TEST_SUITE_P(IroningScene, IroningWhilePressedClothShows,
                         ::testing::Values(Moment{"onShow", 0.2}, Moment{"leaving", 1.8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IroningSceneTest, TheNextClothCanBePressedWhileItIsStillSlidingIn)
{
    wait(1);
    dragIron(kBoard);
    wait(3.05 + 1.5 + 1);
    ASSERT_EQ(harness->logLines(), (std::vector<std::string>{"array index : 1"}));
    wait(0.5);
    // Cloth 2 is on its way from x -200 to the board at 480. The box read next is where it is now;
    // it slides on during the drag, and the iron meets it all the same.
    ASSERT_LT(crumpled(2)->getPositionX(), kBoard.x);
    const Rect sliding = canvasBox(crumpled(2));
    dragIron({sliding.getMidX(), sliding.getMidY()});
    wait(3.05);
    EXPECT_EQ(played(kSparkle), 2u);
    EXPECT_TRUE(pressed(2)->isVisible());
    // Although the contact came on the way in, the pressed picture must appear on the board, not
    // where the iron first touched.
    EXPECT_EQ(pressed(2)->getPosition(), kBoard);
}

TEST_F(IroningSceneTest, TheIronLetGoAwayFromTheClothStaysThereAndPressesNothing)
{
    wait(1);
    // Far enough from the board that the iron's box does not meet the cloth.
    const Vec2 away{300, 560};
    dragIron(away);
    wait(4);
    EXPECT_EQ(iron()->getPosition(), away);
    EXPECT_EQ(played(kSparkle), 0u);
    EXPECT_TRUE(crumpled(1)->isVisible());
    // A touch that misses the iron leaves it there too.
    harness->drag(700, 560, kBoard.x, kBoard.y, 10);
    wait(4);
    EXPECT_EQ(iron()->getPosition(), away);
    EXPECT_EQ(played(kSparkle), 0u);
    // Picked up from there, it presses.
    dragIron(kBoard);
    wait(3.05);
    EXPECT_EQ(played(kSparkle), 1u);
}

} // namespace
