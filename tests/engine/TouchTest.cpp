/*
 * Checks who hears a touch, in what order and with which coordinates, by driving fingers through
 * the harness and reading back what the listeners noted. A recorder hooks itself to a node, and
 * its callbacks append to the fixture's journal, so one vector holds the calls of several
 * listeners in the order they came. Tests attach first, then press, move and lift, then compare
 * the whole journal, which also catches calls that should not have come. Coordinates are read by
 * listeners written out in the tests themselves.
 */
#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Writes every call it gets into a shared journal, as "name:event:id".
struct Recorder {
    std::vector<std::string>* journal;
    std::string name;
    bool takes = true;
    bool swallows = false;

    // The callbacks capture this, so the recorder must stay at the same address for as long as
    // touches are sent. swallows is read here, once, while takes is read again at a press.
    void attach(Node* node)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        auto note = [this](const char* what, Touch* t) { journal->push_back(name + ":" + what + ":" + std::to_string(t->getID())); };
        listener->onTouchBegan = [this, note](Touch* t, Event*) { note("began", t); return takes; };
        listener->onTouchMoved = [note](Touch* t, Event*) { note("moved", t); };
        listener->onTouchEnded = [note](Touch* t, Event*) { note("ended", t); };
        listener->onTouchCancelled = [note](Touch* t, Event*) { note("cancelled", t); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }
};

class TouchTest : public EngineTest {
protected:
    TouchTest() : layer(runEmptyScene()) {}
    Node* child(int z)
    {
        Node* node = Node::create();
        layer->addChild(node, z);
        return node;
    }
    Layer* layer;
    std::vector<std::string> journal;
};

TEST_F(TouchTest, TopmostListenersHearFirstAndSwallowingStopsTheRest)
{
    // Attached in the order bottom, top, middle, but expected to answer by z: 20, then 5, then the
    // layer itself. Of the three, middle alone swallows, so bottom gets neither the press nor the
    // lift.
    Recorder bottom{&journal, "bottom"}, top{&journal, "top"}, middle{&journal, "middle", true, true};
    bottom.attach(layer);
    top.attach(child(20));
    middle.attach(child(5));
    harness->down(0, 10, 10);
    harness->up(0, 10, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"top:began:0", "middle:began:0", "top:ended:0", "middle:ended:0"}));
}

TEST_F(TouchTest, OnlyListenersThatTookTheTouchHearItsMovesAndEnd)
{
    Recorder declines{&journal, "declines", false}, takes{&journal, "takes"};
    takes.attach(layer);
    declines.attach(child(1));
    harness->down(0, 1, 1);
    harness->move(0, 2, 2);
    harness->up(0, 2, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"declines:began:0", "takes:began:0", "takes:moved:0", "takes:ended:0"}));
}

TEST_F(TouchTest, FingersAreSeparateTouchesWithTheirOwnIds)
{
    Recorder all{&journal, "layer"};
    all.attach(layer);
    Vec2 seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&seen](Touch* t, Event*) {
        if (t->getID() == 1) seen = t->getDelta();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child(1));
    harness->down(0, 100, 100);
    harness->down(1, 500, 300);
    // Both moves of finger 1 step by 10 and -10, so the delta expected is per move; counted from
    // the press it would end at 20 and -20.
    harness->move(1, 510, 290);
    harness->up(0, 100, 100);
    harness->move(1, 520, 280);
    harness->up(1, 520, 280);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:began:0", "layer:began:1", "layer:moved:1", "layer:ended:0",
                                                 "layer:moved:1", "layer:ended:1"}));
    // Canvas coordinates: up is positive.
    EXPECT_EQ(seen, Vec2(10, -10));
}

TEST_F(TouchTest, ACancelledTouchReachesOnlyOnTouchCancelled)
{
    Recorder all{&journal, "layer"};
    all.attach(layer);
    harness->down(3, 1, 1);
    harness->cancel(3);
    harness->up(3, 1, 1);
    harness->move(3, 1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:began:3", "layer:cancelled:3"}));
}

TEST_F(TouchTest, TouchLocationsAreCanvasPointsWithTheOriginBottomLeft)
{
    Vec2 location, view;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        location = t->getLocation();
        view = t->getLocationInView();
        return true;
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    // A press at the top edge: with the view's y counted down from the top of a canvas 640 high,
    // 640 - 640 gives 0.
    harness->down(0, 960, 640);
    EXPECT_EQ(location, Vec2(960, 640));
    EXPECT_EQ(view, Vec2(960, 0));
    EXPECT_EQ(Director::getInstance()->convertToGL(view), location);
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningSceneHearNothing)
{
    Recorder loose{&journal, "loose"};
    Node* outside = Node::create();
    // No parent holds this node, so the test keeps a reference of its own until its last line.
    outside->retain();
    loose.attach(outside);
    harness->down(0, 1, 1);
    harness->up(0, 1, 1);
    EXPECT_TRUE(journal.empty());
    outside->release();
}

} // namespace
