/*
 * Checks how a menu item reacts to touches, and which touches the menu leaves to the layer below
 * it. The fixture puts one item in a menu on a layer that has a touch listener of its own; the
 * tests compare the two counters to see who got each touch.
 */
#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Menu.h"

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
        // With the menu at the origin, the item's position is also its place on the canvas. Its
        // 100 by 80 picture then covers x 150 to 250 and y 260 to 340.
        menu->setPosition(0, 0);
        layer->addChild(menu, 20);

        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++layerTouches;
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    }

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
    // Sliding off the item deselects it at once, before the release.
    EXPECT_FALSE(item->isSelected());
    harness->up(0, 400, 300);
    EXPECT_EQ(activations, 0);
}

TEST_F(MenuTest, HiddenOrDisabledItemsLetTheTouchThroughToTheLayer)
{
    item->setVisible(false);
    harness->tap(200, 300);
    // Shown again, so that the second tap is turned away by the disabled state alone.
    item->setVisible(true);
    item->setEnabled(false);
    harness->tap(200, 300);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(layerTouches, 2);
    item->setEnabled(true);
    harness->tap(200, 300);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(layerTouches, 2);
}

TEST_F(MenuTest, ARotatedItemIsHitWithinItsBox)
{
    // A half turn about the centre maps the box onto itself: (155, 265) is still just inside, and
    // (140, 300) is 10 left of the edge.
    item->setRotation(180);
    harness->tap(155, 265);
    EXPECT_EQ(activations, 1);
    harness->tap(140, 300);
    EXPECT_EQ(activations, 1);
}

} // namespace
