/*
 * Checks how taps on the four category buttons change the clothes, the face, the star burst and
 * the next button. A tap puts on the category's next design, and next appears once all four
 * categories have changed. The parameterised suite follows one category through all its designs.
 * The other tests take up the order of taps, touches off the buttons, and taps that come while a
 * smile or a burst is still running.
 */
#include "DressupSceneFixture.h"

#include <string>
#include <vector>

using namespace engine;
using namespace dressup_test;

namespace {

TEST_F(DressupSceneTest, EveryTapChangesOneCategoryAndNextShowsOnceAllFourHaveChanged)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_TRUE(backButton()->isVisible());
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_FALSE(starBurst()->isActive());
    EXPECT_TRUE(resting());
    // Shirt 6 and trousers 6 on; glasses and shoes not on show.
    EXPECT_EQ(item(kShirts)->imageName(), design(kShirts, 6));
    EXPECT_EQ(item(kPents)->imageName(), design(kPents, 6));
    EXPECT_FALSE(item(kGlasses)->isVisible());
    EXPECT_FALSE(item(kShoes)->isVisible());
    for (const Category& c : {kGlasses, kShirts, kPents, kShoes}) {
        EXPECT_EQ(item(c)->getPosition(), c.place) << c.name;
        EXPECT_EQ(item(c)->getLocalZOrder(), c.z) << c.name;
    }

    std::size_t taps = 0;
    for (const Category& c : {kShirts, kGlasses, kPents, kShoes}) {
        SCOPED_TRACE(c.name);
        const Rect box = canvasBox(button(c));
        // The touch is split into down and up, since the clothes change on the down and next
        // appears only after the up.
        harness->down(0, box.getMidX(), box.getMidY());
        harness->frames(1);
        ++taps;
        // Two sparkles a tap: the button's and the dressing step's, heard
        // as one.
        EXPECT_EQ(played(kSparkle), 2 * taps);
        EXPECT_EQ(heard(kSparkle), taps);
        EXPECT_EQ(played(kTapSound), 0u);
        EXPECT_TRUE(starBurst()->isActive());
        EXPECT_TRUE(smiling());
        Node* now = item(c);
        EXPECT_EQ(now->imageName(), design(c, 1));
        EXPECT_TRUE(now->isVisible());
        EXPECT_EQ(now->getLocalZOrder(), c.z);
        // The first shirt sits at y 301, 3 below the category's usual 304. One side is made a
        // std::string so that text is compared, not pointers.
        EXPECT_EQ(now->getPosition(), c.name == std::string("shirts") ? Vec2(406.9f, 301) : c.place);
        // Shown only at the end of the touch that changed the last of the four.
        EXPECT_FALSE(nextButton()->isVisible());
        harness->up(0, box.getMidX(), box.getMidY());
        harness->frames(1);
        // False after taps 1 to 3 and true after the fourth, as the loop visits four different
        // categories.
        EXPECT_EQ(nextButton()->isVisible(), taps == 4);
        wait(1);
        EXPECT_TRUE(resting());
    }

    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("BreakFastScene");
    EXPECT_TRUE(assetProblems().empty());
}

// Adds a Category parameter to the fixture, so the TEST_P below runs once for each value in the
// instantiation.
class DressupDesigns : public DressupSceneTest, public ::testing::WithParamInterface<Category> {};

TEST_P(DressupDesigns, SevenTapsShowTheSixDesignsAndThenTheFirstAgain)
{
    const Category& c = GetParam();
    for (int tap = 1; tap <= 7; ++tap) {
        // The loop counter hides the method of the same name, hence this->.
        this->tap(c);
        // Taps 1 to 6 show designs 1 to 6, and tap 7 wraps round to 1.
        const int number = tap == 7 ? 1 : tap;
        SCOPED_TRACE(tap);
        // What it had on is taken off: one item of the category at a time.
        Node* now = item(c);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->imageName(), design(c, number));
        EXPECT_TRUE(now->isVisible());
        EXPECT_EQ(now->getLocalZOrder(), c.z);
        const bool firstShirt = c.name == std::string("shirts") && number == 1;
        EXPECT_EQ(now->getPosition(), firstShirt ? Vec2(406.9f, 301) : c.place);
    }
    EXPECT_EQ(played(kSparkle), 14u);
    // Seven changes within one category still count as one of the four.
    EXPECT_FALSE(nextButton()->isVisible());
    EXPECT_TRUE(assetProblems().empty());
}

INSTANTIATE_TEST_SUITE_P(DressupScene, DressupDesigns, ::testing::Values(kGlasses, kShirts, kPents, kShoes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DressupSceneTest, NextShowsWhenTheFourthCategoryFirstChangesWhateverTheOrderAndStaysShown)
{
    // Many taps on three categories first.
    for (int i = 0; i < 8; ++i) {
        tap(kShoes);
    }
    tap(kGlasses);
    tap(kShirts);
    tap(kShirts);
    tap(kGlasses);
    EXPECT_FALSE(nextButton()->isVisible());
    tap(kPents);
    EXPECT_TRUE(nextButton()->isVisible());
    // Eight taps went through designs 1 to 6, then 1 and 2. The shirts had two taps and also stand
    // at 2.
    EXPECT_EQ(item(kShoes)->imageName(), design(kShoes, 2));
    EXPECT_EQ(item(kShirts)->imageName(), design(kShirts, 2));
    for (const Category& c : {kShirts, kGlasses, kPents, kShoes}) {
        tap(c);
        EXPECT_TRUE(nextButton()->isVisible()) << c.name;
    }
}

TEST_F(DressupSceneTest, ATouchAwayFromTheButtonsChangesNothing)
{
    wait(0.5);
    std::vector<std::string> before;
    for (const Category& c : {kGlasses, kShirts, kPents, kShoes}) {
        before.push_back(item(c)->imageName());
    }
    // On the child, on the board between two buttons, on the floor.
    const Rect shirts = canvasBox(button(kShirts));
    const Rect pents = canvasBox(button(kPents));
    // Stops the test if there is no gap, because the midpoint used below would then lie on a
    // button.
    ASSERT_LT(pents.getMaxY(), shirts.getMinY()) << "the buttons' boxes do not overlap";
    for (const Vec2 p : {Vec2(402, 300), Vec2(864.08f, (pents.getMaxY() + shirts.getMinY()) / 2), Vec2(600, 40)}) {
        harness->tap(p.x, p.y);
    }
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_FALSE(starBurst()->isActive());
    EXPECT_TRUE(resting());
    std::vector<std::string> after;
    for (const Category& c : {kGlasses, kShirts, kPents, kShoes}) {
        after.push_back(item(c)->imageName());
    }
    EXPECT_EQ(after, before);
}

TEST_F(DressupSceneTest, ASecondTapDuringTheSmileDoesNotPutOffTheReturnToRest)
{
    tap(kShirts);
    wait(0.5);
    // Half a second into the first smile. If this tap restarted the wait, the face would still be
    // smiling at the next check.
    tap(kGlasses);
    EXPECT_TRUE(smiling());
    // A second after the first tap.
    wait(0.5);
    EXPECT_TRUE(resting());
    wait(1);
    EXPECT_TRUE(resting());
}

TEST_F(DressupSceneTest, EveryTapRestartsTheStarBurstEvenWhileItRuns)
{
    tap(kShoes);
    wait(0.3);
    tap(kShoes);
    // The first burst alone would have ended by now.
    wait(0.3);
    EXPECT_TRUE(starBurst()->isActive());
    // The second burst is now about 0.5 seconds old and over. At the check above it was about 0.3
    // old, and the first would have been 0.6.
    wait(0.2);
    EXPECT_FALSE(starBurst()->isActive());
}

} // namespace
