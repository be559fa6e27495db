#include "game/levels/CarWashSceneFixture.h"
#include "game/levels/SpaSceneFixture.h"

#include "levels/morning/IroningScene.h"
#include "shell/HostBridge.h"

#include <ostream>
#include <string>

using namespace engine;

namespace {

constexpr const char* kSparkle = "sounds/sparkle.wav";

// A finger that runs off past an edge or a corner takes no tool with it:
// the whole tool stays where the child can see and touch it, on the canvas
// and below the banner while the banner shows, and can be taken again
// there and used.
struct Tool {
    const char* name;
    Scene* (*createScene)();
    const char* image;
    // Takes the tool, from wherever it is, and does its job with it.
    void (*use)(testing_support::GameTest& test, Vec2 grip);
    // Whether it was done.
    bool (*used)(const testing_support::GameTest& test);
};

struct Past {
    const char* name;
    Vec2 finger;
};

struct Case {
    Tool tool;
    bool bannerShown;
    Past past;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.tool.name << (c.bannerShown ? " under the banner, " : " without the banner, ") << c.past.name;
}

const Tool kIron{"iron", &IroningScene::createScene, "ironing scene/iron.png",
                 [](testing_support::GameTest& t, Vec2 grip) {
                     t.down(grip);
                     t.move({400, 300});
                     t.move({480, 320});
                     t.up({480, 320});
                     t.wait(3.1);
                 },
                 [](const testing_support::GameTest& t) {
                     return t.played(kSparkle) == 1 && t.picture("ironing scene/cloth 2/1.png")->isVisible();
                 }};

const Tool kBrush{"brush", &SpaScene::createScene, "Spa Scene/tooth paste/brush.png",
                  [](testing_support::GameTest& t, Vec2 grip) {
                      t.down(grip);
                      t.move({400, 250});
                      t.move({492.96f, 248});
                      t.up({492.96f, 248});
                  },
                  [](const testing_support::GameTest& t) {
                      return t.picture("Spa Scene/tooth paste/brush-2.png")->isVisible() &&
                             !t.picture("Spa Scene/tooth paste/brush.png")->isVisible();
                  }};

class HeldTool : public testing_support::GameTest, public ::testing::WithParamInterface<Case> {
protected:
    HeldTool()
    {
        start(GetParam().tool.createScene);
        harness->frames(1);
        // As a level's own banner call would.
        if (GetParam().bannerShown) {
            host_bridge::showAddBanner();
        } else {
            host_bridge::hideAddBanner();
        }
    }

    Node* tool() const { return picture(GetParam().tool.image); }
    Rect box() const { return canvasBox(tool()); }
    static Vec2 middle(const Rect& r) { return {r.getMidX(), r.getMidY()}; }
    // Where a child takes the tool again: its middle, or a corner of it
    // that the back button, drawn over it, leaves free.
    Vec2 grip() const
    {
        const Rect b = box();
        const Rect back = canvasBox(backButton());
        for (const Vec2 point : {middle(b), Vec2(b.getMinX() + 10, b.getMinY() + 10),
                                 Vec2(b.getMaxX() - 10, b.getMinY() + 10), Vec2(b.getMaxX() - 10, b.getMaxY() - 10),
                                 Vec2(b.getMinX() + 10, b.getMaxY() - 10)}) {
            if (!back.containsPoint(point)) {
                return point;
            }
        }
        ADD_FAILURE() << "the back button covers all of the tool";
        return middle(b);
    }
    float topWithinReach() const { return GetParam().bannerShown ? 590.0f : 640.0f; }

    void expectAllWithinReach() const
    {
        const Rect b = box();
        EXPECT_GE(b.getMinX(), -0.01f);
        EXPECT_LE(b.getMaxX(), 960.01f);
        EXPECT_GE(b.getMinY(), -0.01f);
        EXPECT_LE(b.getMaxY(), topWithinReach() + 0.01f);
    }
};

TEST_P(HeldTool, StaysWithinReachAndIsTakenAgainAndUsed)
{
    const Case& c = GetParam();
    const Vec2 start = middle(box());
    const Vec2 far = start + c.past.finger;
    down(start);
    move(far);
    expectAllWithinReach();
    // It lies against the edges it was pushed past.
    const Rect b = box();
    const Vec2 push = c.past.finger;
    if (push.x != 0) {
        EXPECT_NEAR(push.x < 0 ? b.getMinX() : b.getMaxX(), push.x < 0 ? 0.0f : 960.0f, 0.01f);
    }
    if (push.y != 0) {
        EXPECT_NEAR(push.y < 0 ? b.getMinY() : b.getMaxY(), push.y < 0 ? 0.0f : topWithinReach(), 0.01f);
    }
    // Further out it stays there; the finger is let go far away.
    move(start + c.past.finger * 1000);
    EXPECT_EQ(box(), b);
    up(start + c.past.finger * 1000);
    expectAllWithinReach();

    wait(1);
    c.tool.use(*this, grip());
    EXPECT_TRUE(c.tool.used(*this));
}

Case with(const Tool& tool, bool bannerShown, const Past& past) { return {tool, bannerShown, past}; }

// Far enough from where the tool starts to take the finger off the canvas.
const Past kPasts[] = {
    {"left", {-1200, 0}},      {"right", {1200, 0}},       {"below", {0, -900}},      {"above", {0, 900}},
    {"lowerLeft", {-1200, -900}}, {"lowerRight", {1200, -900}}, {"upperLeft", {-1200, 900}},
    {"upperRight", {1200, 900}},
};

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Tool& tool : {kIron, kBrush}) {
        for (bool bannerShown : {true, false}) {
            for (const Past& past : kPasts) {
                cases.push_back(with(tool, bannerShown, past));
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryEdgeAndCorner, HeldTool, ::testing::ValuesIn(allCases()),
                         [](const auto& info) {
                             const Case& c = info.param;
                             return std::string(c.tool.name) + (c.bannerShown ? "UnderTheBanner_" : "_") +
                                    c.past.name;
                         });

// The pipe and the shower trail their hoses off the bottom of the canvas:
// only the end the finger holds stays within reach, and goes on washing.
template <class Fixture>
class TrailingTool : public Fixture, public ::testing::WithParamInterface<Past> {
protected:
    // The held end, in canvas points, from a part of the tool's own picture.
    static Rect heldEnd(const Node* tool, const Rect& part)
    {
        return tool->getNodeToWorldTransform().applyToRect(part);
    }
    static void expectOnTheCanvas(const Rect& r)
    {
        EXPECT_GE(r.getMinX(), -0.01f);
        EXPECT_LE(r.getMaxX(), 960.01f);
        EXPECT_GE(r.getMinY(), -0.01f);
        EXPECT_LE(r.getMaxY(), 640.01f);
    }
};

// The nozzle, and the shower's head with its handle, in their pictures' points.
constexpr Rect kNozzle{300, 500, 140, 120};
constexpr Rect kShowerHead{0, 1090, 200, 154};

using Pipe = TrailingTool<carwash_test::CarWashSceneTest>;

TEST_P(Pipe, KeepsItsNozzleWithinReachAndWashesOn)
{
    openShower();
    grabPipe();
    move(carwash_test::kOverEveryPatch + GetParam().finger);
    expectOnTheCanvas(heldEnd(waterPipe(), kNozzle));
    const int before = dirt()[3]->getOpacity();
    washAt(carwash_test::kOverEveryPatch, 2);
    EXPECT_EQ(dirt()[3]->getOpacity(), before - 16);
}

using Shower = TrailingTool<spa_test::SpaSceneTest>;

TEST_P(Shower, KeepsItsHeadWithinReachAndRinsesOn)
{
    playUpTo(spa_test::Step::RinseSoap);
    down(at(shower()));
    harness->frames(1);
    move(centre(soapLayer()) + GetParam().finger);
    expectOnTheCanvas(heldEnd(shower(), kShowerHead));
    EXPECT_LT(canvasBox(shower()).getMinY(), 0) << "the hose trails off the bottom";
    const int before = soapLayer()->getOpacity();
    move(centre(soapLayer()));
    EXPECT_EQ(soapLayer()->getOpacity(), before - 5);
}

INSTANTIATE_TEST_SUITE_P(EveryEdgeAndCorner, Pipe, ::testing::ValuesIn(kPasts),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(EveryEdgeAndCorner, Shower, ::testing::ValuesIn(kPasts),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
