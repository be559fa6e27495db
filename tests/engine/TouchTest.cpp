/*
 * Puts fingers down, moves, lifts and cancels them through the harness and checks which listeners
 * hear them, and in what order. The fixture runs a scene with one layer; a Recorder hangs a
 * listener on a node and turns its calls into journal entries. A test mostly compares that journal
 * whole, so an extra, missing or misplaced call fails alike. Where coordinates matter, a test adds
 * a listener of its own.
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
    // What onTouchBegan returns. It is read at each call, while swallows is read once, in attach.
    bool takes = true;
    bool swallows = false;

    void attach(Node* node)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The callbacks keep the Recorder's address, so it must stay alive and in place as long as
        // touches can reach the listener.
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
    // Gives the layer a child to hang a listener on; the higher its z, the sooner that listener
    // hears a touch.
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
    Recorder bottom{&journal, "bottom"}, top{&journal, "top"}, middle{&journal, "middle", true, true};
    // Attached in an order other than the expected one, so the result must come from the nodes'
    // places: z 20, then z 5, then the layer beneath them. The top one takes the touch without
    // swallowing it, which lets middle hear it too; middle swallows, so bottom gets nothing.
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
    // In front of the layer, so it is asked first; its refusal must leave the touch free to go on
    // to the layer.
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
        // Overwritten at each move of finger 1. From (510, 290) to (520, 280) the last delta is
        // (10, -10); measured from where the finger went down it would be (20, -20).
        if (t->getID() == 1) seen = t->getDelta();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child(1));
    harness->down(0, 100, 100);
    harness->down(1, 500, 300);
    harness->move(1, 510, 290);
    harness->up(0, 100, 100);
    harness->move(1, 520, 280);
    harness->up(1, 520, 280);
    EXPECT_EQ(journal, (std::vector<std::string>{"layer:began:0", "layer:began:1", "layer:moved:1", "layer:ended:0",
                                                 "layer:moved:1", "layer:ended:1"}));
    // Canvas coordinates: up is positive.
    EXPECT_EQ(seen, Vec2(10, -10));
}

TEST_F(TouchTest, TenFingersAtOnceAreTenTouchesEachHeardToItsEnd)
{
    Recorder all{&journal, "layer"};
    all.attach(layer);
    std::vector<std::string> expected;
    for (int id = 0; id < 10; ++id) {
        harness->down(id, 50.0f * id, 300);
        expected.push_back("layer:began:" + std::to_string(id));
    }
    harness->frames(1);
    // Backwards, so a touch matched by its place in the sequence and not by its id would show.
    for (int id = 9; id >= 0; --id) {
        harness->move(id, 50.0f * id + 5, 310);
        expected.push_back("layer:moved:" + std::to_string(id));
    }
    for (int id = 0; id < 10; id += 2) {
        harness->up(id, 50.0f * id + 5, 310);
        expected.push_back("layer:ended:" + std::to_string(id));
    }
    for (int id = 1; id < 10; id += 2) {
        harness->cancel(id);
        expected.push_back("layer:cancelled:" + std::to_string(id));
    }
    // Every finger is up: a finger down again is a new touch.
    harness->down(4, 1, 1);
    expected.push_back("layer:began:4");
    EXPECT_EQ(journal, expected);
}

// A direct replacement takes effect at the next frame: until then the old
// scene runs and hears touches. A finger it took and still holds when it
// goes reaches no listener of the new scene, which never saw it begin.
TEST_F(TouchTest, TouchesInTheFrameOfAHandOverStayWithTheSceneTheyBeganIn)
{
    Recorder old{&journal, "old"};
    old.attach(layer);
    harness->down(0, 10, 10);
    Scene* next = Scene::create();
    Layer* nextLayer = Layer::create();
    next->addChild(nextLayer);
    Recorder fresh{&journal, "new"};
    fresh.attach(nextLayer);
    // Only asks for the change: finger 1 goes down and finger 0 moves after this line, and both
    // still reach the old layer.
    harness->director().replaceScene(next);
    harness->down(1, 20, 20);
    harness->move(0, 11, 11);
    harness->frames(1);
    // The new scene runs now. Fingers 0 and 1 leave no more entries, not even a cancelled one for
    // the old listener; finger 2, put down afterwards, is heard in full.
    harness->move(0, 12, 12);
    harness->up(0, 12, 12);
    harness->up(1, 20, 20);
    harness->down(2, 30, 30);
    harness->up(2, 30, 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"old:began:0", "old:began:1", "old:moved:0", "new:began:2",
                                                 "new:ended:2"}));

    // Through a fade, no touch is heard until it ends, by either scene.
    journal.clear();
    Scene* third = Scene::create();
    Layer* thirdLayer = Layer::create();
    third->addChild(thirdLayer);
    Recorder last{&journal, "last"};
    last.attach(thirdLayer);
    harness->down(3, 40, 40);
    harness->director().replaceSceneWithFade(third, 0.5f);
    harness->frames(1);
    harness->down(4, 50, 50);
    harness->up(3, 40, 40);
    harness->up(4, 50, 50);
    // With the frame before, 31 frames, enough to see the half-second fade out.
    harness->frames(30);
    harness->down(5, 60, 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"new:began:3", "last:began:5"}));
}

TEST_F(TouchTest, ACancelledTouchReachesOnlyOnTouchCancelled)
{
    Recorder all{&journal, "layer"};
    all.attach(layer);
    harness->down(3, 1, 1);
    harness->cancel(3);
    // The cancel ended the touch, so what the finger does after it must add nothing.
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
    // The canvas is 640 high, so its top edge has y 640 in canvas points and y 0 in the view,
    // which counts down from the top; x is the same in both.
    harness->down(0, 960, 640);
    EXPECT_EQ(location, Vec2(960, 640));
    EXPECT_EQ(view, Vec2(960, 0));
    EXPECT_EQ(Director::getInstance()->convertToGL(view), location);
}

TEST_F(TouchTest, ListenersOfNodesOutsideTheRunningSceneHearNothing)
{
    Recorder loose{&journal, "loose"};
    Node* outside = Node::create();
    // No parent holds this node, so the test keeps a reference of its own until the touches are
    // over.
    outside->retain();
    loose.attach(outside);
    harness->down(0, 1, 1);
    harness->up(0, 1, 1);
    EXPECT_TRUE(journal.empty());
    outside->release();
}

} // namespace
