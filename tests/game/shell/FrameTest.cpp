/*
 * Checks the next and back buttons and the star burst on the spa level, as a sample of what levels
 * have in common. The fixture shows the level for one frame and clears the events, so sounds and
 * replacements seen later come from the test's own taps. Tests pick buttons by index, next first
 * and back second, which depends on the order in which the node tree is walked.
 */
#include "support/GameTest.h"

#include "levels/morning/SpaScene.h"

#include "engine/Menu.h"
#include "engine/ParticleSystem.h"

using namespace engine;
using testing_support::GameTest;

namespace {

// The parts every level shares, seen on the first level.
class FrameTest : public GameTest {
protected:
    FrameTest()
    {
        start(&SpaScene::createScene);
        harness->frames(1);
        harness->clearEvents();
    }
    std::vector<MenuItemImage*> buttons() const
    {
        std::vector<MenuItemImage*> items;
        harness->find([&](Node* n) {
            // Nodes of other types give null and are skipped; returning false makes the search
            // visit the whole tree.
            if (auto* item = dynamic_cast<MenuItemImage*>(n)) items.push_back(item);
            return false;
        });
        return items;
    }
    ParticleSystem* starBurst() const
    {
        // Gives null both when no node has this name and when the node is not a particle system,
        // so the test asserts on it before use.
        return dynamic_cast<ParticleSystem*>(harness->findByImage("particals/cloth_stars.plist"));
    }
};

TEST_F(FrameTest, NextWaitsHiddenAtTheRightAndBackPointsLeftAtTheLeftEdge)
{
    const std::vector<MenuItemImage*> items = buttons();
    ASSERT_EQ(items.size(), 2u);
    MenuItemImage* next = items[0];
    MenuItemImage* back = items[1];
    EXPECT_FALSE(next->isVisible());
    // The position is the button's centre, so half its width in from 960 puts its right edge on
    // the canvas edge: a width of 100 gives 910.
    EXPECT_EQ(next->getPosition(), Vec2(960 - next->getContentSize().width / 2, 530));
    EXPECT_TRUE(back->isVisible());
    EXPECT_EQ(back->getRotation(), 180);
    EXPECT_EQ(back->getPosition(), Vec2(back->getContentSize().width / 2, 530));
    EXPECT_EQ(next->getParent()->getLocalZOrder(), 20);
    EXPECT_GE(next->getContentSize().width, 90);
}

TEST_F(FrameTest, TappingWhereTheHiddenNextSitsDoesNothing)
{
    MenuItemImage* next = buttons()[0];
    tapOn(next);
    // Half a second is left for a delayed reaction to show before the checks.
    harness->frames(30);
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_TRUE(harness->eventsNamed("replace").empty());
    // Next would lead on to the second half of this level, whose background must therefore be
    // absent.
    EXPECT_EQ(harness->findByImage("Spa Scene/spa/bg.png"), nullptr) << "the shower half is not built";
}

TEST_F(FrameTest, BackFadesToThePreviousSceneWithTheTapSound)
{
    tapOn(buttons()[1]);
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    const auto replace = harness->eventsNamed("replace");
    // Stops the test here if there is no event, since the lines below index the first one.
    ASSERT_EQ(replace.size(), 1u);
    EXPECT_EQ(replace[0].text("scene"), "SelectionScene");
    EXPECT_EQ(replace[0].text("transition"), "fade");
    EXPECT_DOUBLE_EQ(*replace[0].number("seconds"), 0.5);
}

TEST_F(FrameTest, TheStarBurstWaitsStoppedWithTheLevelsColours)
{
    ParticleSystem* burst = starBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), Vec2(480, 320));
    EXPECT_EQ(burst->getScale(), 0.5f);
    EXPECT_EQ(burst->getLocalZOrder(), 100);
    EXPECT_EQ(burst->definition().startColor, Color4F(1, 1, 1, 1));
    EXPECT_EQ(burst->definition().endColor, Color4F(0, 0, 1, 1));
    EXPECT_FLOAT_EQ(burst->definition().life, 0.2f);
    EXPECT_FLOAT_EQ(burst->definition().duration, 0.4f);
    harness->frames(60);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0);
}

} // namespace
