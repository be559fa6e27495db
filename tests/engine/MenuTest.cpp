/*
 * Checks how a menu item answers a finger: which picture it shows, when it activates and which
 * touches it leaves to the layer below. The fixture puts one item above a layer that counts the
 * touches it receives, so a touch the menu fails to take shows up there. Touches go in through the
 * harness at canvas positions. The item measures 100 by 80 around (200, 300), so it covers x from
 * 150 to 250 and y from 260 to 340, and the positions in the tests are chosen against those edges.
 */
#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"

#include <functional>
#include <string>

using namespace engine;
using testing_support::EngineTest;

namespace {

class MenuTest : public EngineTest {
protected:
    MenuTest()
    {
        assets.picture("next.png", 100, 80);
        assets.picture("next1.png", 100, 80);
        layer = runEmptyScene();
        item = MenuItemImage::create("next.png", "next1.png", [this](Ref* sender) {
            ++activations;
            lastSender = sender;
        });
        item->setPosition(200, 300);
        Menu* menu = Menu::create({item});
        // With the menu at the origin, the item's position is also its place on the canvas.
        menu->setPosition(0, 0);
        layer->addChild(menu, 20);

        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++layerTouches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }

    // Both belong to the running scene; the fixture only points to them.
    Layer* layer;
    MenuItemImage* item;
    int activations = 0;
    int layerTouches = 0;
    Ref* lastSender = nullptr;
};

TEST_F(MenuTest, PressShowsTheSelectedPictureAndReleaseInsideActivates)
{
    harness->down(0, 200, 300);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->imageName(), "next1.png");
    EXPECT_EQ(activations, 0);
    // Another point than the press, but still inside: the finger need not stay where it came down.
    harness->up(0, 240, 330);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(item->imageName(), "next.png");
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(lastSender, item);
    // The menu took the touch before the layer.
    EXPECT_EQ(layerTouches, 0);
}

TEST_F(MenuTest, ReleasingOutsideTheItemDoesNothing)
{
    harness->down(0, 200, 300);
    harness->move(0, 400, 300);
    // The item lets go as soon as the finger leaves it, before any lift.
    EXPECT_FALSE(item->isSelected());
    harness->up(0, 400, 300);
    EXPECT_EQ(activations, 0);
}

// What the item is told of a finger on it, for each way a touch can go:
// 'p' pressed, 'l' left without a lift there, 'a' activated.
struct PressCase {
    const char* name;
    std::function<void(engine::headless::Harness&)> touch;
    std::string told;
};

class MenuPressTest : public MenuTest, public testing::WithParamInterface<PressCase> {};

TEST_P(MenuPressTest, TheItemIsToldOfEveryFingerThatComesAndGoesWithoutActivating)
{
    std::string told;
    item->setPressCallback([&told](bool pressed) { told += pressed ? 'p' : 'l'; });
    const int before = activations;
    GetParam().touch(*harness);
    // Added after the touch is over, so the 'a' tells how often the item activated and not when.
    // Two activations would read "aa".
    told += std::string(activations - before, 'a');
    EXPECT_EQ(told, GetParam().told);
}

// A letter is due only when the finger crosses the item's edge. In MovedOffAndBackThenLifted the
// press gives 'p', the move to 400 'l', the return to 205 'p', the move to 210 nothing and the
// lift 'a'. Missed stays empty because the touch began outside, even though it is lifted on the
// item.
INSTANTIATE_TEST_SUITE_P(
    EveryWay, MenuPressTest,
    testing::Values(PressCase{"LiftedInside", [](auto& h) { h.down(0, 200, 300), h.up(0, 210, 310); }, "pa"},
                    PressCase{"LiftedOutside", [](auto& h) { h.down(0, 200, 300), h.up(0, 400, 300); }, "pl"},
                    PressCase{"MovedOffThenLiftedOutside",
                              [](auto& h) { h.down(0, 200, 300), h.move(0, 400, 300), h.move(0, 420, 300),
                                            h.up(0, 420, 300); },
                              "pl"},
                    PressCase{"MovedOffAndBackThenLifted",
                              [](auto& h) { h.down(0, 200, 300), h.move(0, 400, 300), h.move(0, 205, 300),
                                            h.move(0, 210, 300), h.up(0, 210, 300); },
                              "plpa"},
                    PressCase{"Cancelled", [](auto& h) { h.down(0, 200, 300), h.cancel(0); }, "pl"},
                    PressCase{"CancelledAfterMovingOff",
                              [](auto& h) { h.down(0, 200, 300), h.move(0, 400, 300), h.cancel(0); }, "pl"},
                    PressCase{"Missed", [](auto& h) { h.down(0, 500, 500), h.up(0, 200, 300); }, ""}),
    [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST_F(MenuTest, HiddenOrDisabledItemsLetTheTouchThroughToTheLayer)
{
    item->setVisible(false);
    harness->tap(200, 300);
    item->setVisible(true);
    item->setEnabled(false);
    harness->tap(200, 300);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(layerTouches, 2);
    item->setEnabled(true);
    harness->tap(200, 300);
    EXPECT_EQ(activations, 1);
    // Still two: once the item is enabled again, it takes the third tap for itself.
    EXPECT_EQ(layerTouches, 2);
}

TEST_F(MenuTest, ARotatedItemIsHitWithinItsBox)
{
    item->setRotation(180);
    // Half a turn about its centre leaves the box where it was. This point is 5 inside the left
    // and lower edges, and the one below is 10 outside the left edge.
    harness->tap(155, 265);
    EXPECT_EQ(activations, 1);
    harness->tap(140, 300);
    EXPECT_EQ(activations, 1);
}

} // namespace
