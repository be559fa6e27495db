/*
 * Checks the geometry of nodes and how they sit in the tree: bounding boxes, conversion between
 * node and world space, rectangle edges, drawing order and reparenting. Box cases run through a
 * table, where a node 100 by 50 is placed at (200, 100) and its box is compared with one worked
 * out beforehand. The other tests build single nodes, small trees or plain rectangles. Computed
 * coordinates go through two helpers that allow an error of 1e-3, since turned points do not come
 * out exact in floats.
 */
#include "support/EngineTest.h"

#include "engine/Sprite.h"

#include <cmath>

using namespace engine;
using testing_support::EngineTest;

namespace {

void expectRect(const Rect& actual, float x, float y, float width, float height)
{
    EXPECT_NEAR(actual.getMinX(), x, 1e-3);
    EXPECT_NEAR(actual.getMinY(), y, 1e-3);
    EXPECT_NEAR(actual.size.width, width, 1e-3);
    EXPECT_NEAR(actual.size.height, height, 1e-3);
}

void expectPoint(Vec2 actual, float x, float y)
{
    EXPECT_NEAR(actual.x, x, 1e-3);
    EXPECT_NEAR(actual.y, y, 1e-3);
}

struct BoxCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of a failing case instead
// of the bytes of the struct.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

// EngineTest is already a test fixture, so the parameter comes in through the interface alone;
// TestWithParam would bring in a second Test base.
class BoundingBox : public EngineTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoundingBox, IsTheTransformedContentAsAnUprightBox)
{
    const BoxCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize({100, 50});
    node->setPosition(200, 100);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    expectRect(node->getBoundingBox(), c.expected.getMinX(), c.expected.getMinY(), c.expected.size.width,
               c.expected.size.height);
}

// Both the width and the height of a 100 by 50 box turned by 45 degrees: (100 + 50) / sqrt(2),
// about 106.07.
const float kDiagonal = 150 / std::sqrt(2.0f);

// Without a turn, a box starts at the position less anchor times scaled size: rightFootScaled is
// 200 by 100, so x is 200 - 1 * 200 = 0. In oddAnchorQuarterTurn the content reaches 25 left, 75
// right, 37.5 down and 12.5 up from the anchor; turned clockwise, the 37.5 points left and the 75
// points down, giving 200 - 37.5 = 162.5 and 100 - 75 = 25.
INSTANTIATE_TEST_SUITE_P(
    Transforms, BoundingBox,
    ::testing::Values(BoxCase{"centred", {0.5f, 0.5f}, 1, 1, 0, Rect(150, 75, 100, 50)},
                      BoxCase{"bottomLeft", {0, 0}, 1, 1, 0, Rect(200, 100, 100, 50)},
                      BoxCase{"rightFootScaled", {1, 0}, 2, 2, 0, Rect(0, 100, 200, 100)},
                      BoxCase{"perAxis", {0.5f, 0.5f}, 2, 0.5f, 0, Rect(100, 87.5f, 200, 25)},
                      BoxCase{"quarterTurn", {0.5f, 0.5f}, 1, 1, 90, Rect(175, 50, 50, 100)},
                      // Clockwise: the content left of the anchor ends up above it.
                      BoxCase{"oddAnchorQuarterTurn", {0.25f, 0.75f}, 1, 1, 90, Rect(162.5f, 25, 50, 100)},
                      BoxCase{"eighthTurn", {0.5f, 0.5f}, 1, 1, 45,
                              Rect(200 - kDiagonal / 2, 100 - kDiagonal / 2, kDiagonal, kDiagonal)},
                      BoxCase{"mirroredByScale", {0.5f, 0.5f}, -1, 1, 0, Rect(150, 75, 100, 50)},
                      BoxCase{"halfTurnKeepsTheBox", {0.5f, 0.5f}, 1, 1, 180, Rect(150, 75, 100, 50)}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

TEST_F(EngineTest, HiddenAndMirroredSpritesKeepTheirBox)
{
    assets.picture("a.png", 40, 20);
    Sprite* sprite = Sprite::create("a.png");
    sprite->setPosition(100, 100);
    sprite->setVisible(false);
    sprite->setFlippedX(true);
    expectRect(sprite->getBoundingBox(), 80, 90, 40, 20);
}

TEST_F(EngineTest, RotationIsClockwiseInWorldSpace)
{
    Node* parent = Node::create();
    parent->setContentSize({100, 100});
    parent->setPosition(100, 100);
    parent->setRotation(90);
    // A point to the right of the origin turns to below it.
    expectPoint(parent->convertToWorldSpace({10, 0}), 100, 90);
}

TEST_F(EngineTest, NestedNodesConvertBothWays)
{
    Layer* layer = runEmptyScene();
    Node* parent = Node::create();
    parent->setContentSize({200, 100});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(400, 300);
    parent->setScale(2, 0.5f);
    parent->setRotation(30);
    Node* child = Node::create();
    child->setContentSize({20, 20});
    child->setAnchorPoint({1, 0});
    child->setPosition(50, 80);
    child->setRotation(-45);
    layer->addChild(parent);
    parent->addChild(child);

    // The child's position is its parent's node point; the child's own
    // origin is its content's bottom-left.
    const Vec2 childInWorld = parent->convertToWorldSpace(child->getPosition());
    // (20, 0) is the child's own anchor, its bottom-right corner, so its turn of -45 degrees
    // leaves that point in place.
    expectPoint(child->convertToWorldSpace({20, 0}), childInWorld.x, childInWorld.y);
    const Vec2 somewhere(123, 456);
    expectPoint(child->convertToWorldSpace(child->convertToNodeSpace(somewhere)), somewhere.x, somewhere.y);
    // The parent's centre is its position.
    expectPoint(parent->convertToWorldSpace({100, 50}), 400, 300);
}

TEST(RectTest, EdgesCountAsInsideAndTouchingRectsIntersect)
{
    const Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_FALSE(r.containsPoint({40.01f, 30}));
    EXPECT_FALSE(r.containsPoint({20, 19.99f}));
    // This one shares just the corner (40, 60) with r, whose far edges are 10 + 30 and 20 + 40.
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 100, 100)));
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10, 61, 5, 5)));
}

TEST_F(EngineTest, ChildrenOfEqualZDrawInTheOrderAdded)
{
    Layer* layer = runEmptyScene();
    Node* first = Node::create();
    Node* second = Node::create();
    Node* below = Node::create();
    Node* above = Node::create();
    layer->addChild(first, 2);
    layer->addChild(above, 5);
    layer->addChild(second, 2);
    layer->addChild(below, -1);
    std::vector<Node*> order;
    layer->walkInDrawingOrder([&](Node* n) { order.push_back(n); });
    // below has a negative z and comes before the layer itself; above was added before second, yet
    // its higher z puts it last.
    EXPECT_EQ(order, (std::vector<Node*>{below, layer, first, second, above}));
    EXPECT_EQ(layer->getChildByTag(-1), below);
}

TEST_F(EngineTest, ReparentingKeepsTheNodeAliveAndItsTag)
{
    Layer* layer = runEmptyScene();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* moving = Node::create();
    layer->addChild(a);
    layer->addChild(b);
    a->addChild(moving, 3, 42);
    // Without this frame the pool's reference could hide a reparent that drops the last one on the
    // way from a to b.
    harness->frames(1); // the pool lets go of its references
    moving->reparent(b, 7);
    EXPECT_EQ(moving->getParent(), b);
    EXPECT_EQ(b->getChildByTag(42), moving);
    EXPECT_EQ(moving->getLocalZOrder(), 7);
    EXPECT_TRUE(a->getChildren().empty());
    EXPECT_TRUE(moving->isRunning());
}

} // namespace
