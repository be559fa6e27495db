#include "support/EngineTest.h"

#include "engine/RefPtr.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// A node that does what it is told as it enters or leaves the running
// scene, and counts how often each happened.
class Hooked : public Node {
public:
    static Hooked* create() { return autoreleased(new Hooked()); }

    void onEnter() override
    {
        Node::onEnter();
        ++entered;
        if (auto hook = std::exchange(whenEntering, nullptr)) {
            hook();
        }
    }
    void onExit() override
    {
        ++exited;
        if (auto hook = std::exchange(whenLeaving, nullptr)) {
            hook();
        }
        Node::onExit();
    }

    // Each runs once.
    std::function<void()> whenEntering;
    std::function<void()> whenLeaving;
    int entered = 0;
    int exited = 0;
};

// What one of three children does to its parent's list as the parent
// enters or leaves.
struct ListChange {
    const char* name;
    std::function<void(Node* parent, std::vector<Hooked*>& children)> change;
};

void PrintTo(const ListChange& c, std::ostream* out) { *out << c.name; }

// A parent of three children, the first two held by the test as well; the
// third is held by its parent alone.
class ChildListWalk : public EngineTest, public ::testing::WithParamInterface<ListChange> {
protected:
    ChildListWalk()
    {
        layer = runEmptyScene();
        parent = Node::create();
        for (int i = 0; i < 3; ++i) {
            children.push_back(Hooked::create());
            parent->addChild(children.back());
        }
        held = {children[0], children[1]};
        AutoreleasePool::shared().drain();
    }

    // Every node now under the parent has run the hook once, whatever the
    // others did to the list meanwhile, and is running (or not) as the parent is.
    void expectEveryChildWalkedOnce(int Hooked::*count)
    {
        for (Node* child : parent->getChildren()) {
            auto* hooked = dynamic_cast<Hooked*>(child);
            ASSERT_NE(hooked, nullptr);
            EXPECT_EQ(hooked->*count, 1);
            EXPECT_EQ(hooked->isRunning(), parent->isRunning());
        }
    }

    Layer* layer = nullptr;
    RefPtr<Node> parent;
    std::vector<Hooked*> children;
    std::vector<RefPtr<Hooked>> held;
};

const ListChange kLeavesItsParent{
    "itLeavesItsParent", [](Node*, std::vector<Hooked*>& c) { c[0]->removeFromParentAndCleanup(true); }};
const ListChange kAddsSiblings{"itAddsSiblings", [](Node* parent, std::vector<Hooked*>&) {
                                   // Enough that the list cannot grow where it lies.
                                   for (int i = 0; i < 64; ++i) {
                                       parent->addChild(Hooked::create());
                                   }
                               }};
// The third is held by its parent alone: taken out, it is gone at once.
const ListChange kTakesOutALaterSibling{"itTakesOutALaterSiblingNobodyElseHolds",
                                        [](Node* parent, std::vector<Hooked*>& c) { parent->removeChild(c[2], true); }};

using EnteringWalk = ChildListWalk;

TEST_P(EnteringWalk, EntersEveryChildOnceWhateverTheFirstDoesToTheList)
{
    children[0]->whenEntering = [&] { GetParam().change(parent.get(), children); };
    layer->addChild(parent.get());
    ASSERT_TRUE(parent->isRunning());
    expectEveryChildWalkedOnce(&Hooked::entered);
    EXPECT_TRUE(children[1]->isRunning());
}

INSTANTIATE_TEST_SUITE_P(NodeTest, EnteringWalk, ::testing::Values(kLeavesItsParent, kAddsSiblings, kTakesOutALaterSibling),
                         [](const ::testing::TestParamInfo<ListChange>& info) { return info.param.name; });

using LeavingWalk = ChildListWalk;

TEST_P(LeavingWalk, LetsEveryChildLeaveOnceWhateverTheFirstDoesToTheList)
{
    layer->addChild(parent.get());
    children[0]->whenLeaving = [&] { GetParam().change(parent.get(), children); };
    parent->removeFromParentAndCleanup(true);
    ASSERT_FALSE(parent->isRunning());
    expectEveryChildWalkedOnce(&Hooked::exited);
    EXPECT_FALSE(children[1]->isRunning());
}

INSTANTIATE_TEST_SUITE_P(NodeTest, LeavingWalk, ::testing::Values(kLeavesItsParent, kTakesOutALaterSibling),
                         [](const ::testing::TestParamInfo<ListChange>& info) { return info.param.name; });

} // namespace
