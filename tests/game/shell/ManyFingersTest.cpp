#include "support/GameTest.h"

#include "menus/SelectionScene.h"
#include "shell/SceneChain.h"
#include "story/Story.h"

#include <algorithm>

using namespace engine;
using testing_support::GameTest;

namespace {

constexpr int kFingers = 10;

class ManyFingers : public GameTest {
protected:
    // Where ten fingers land: on the middles of what the scene shows, the
    // smallest things first (buttons and tools rather than backgrounds).
    std::vector<Vec2> landingPoints() const
    {
        std::vector<Rect> boxes;
        for (const TraceEvent& node : harness->describeScene()) {
            const auto* box = node.field("box");
            const auto* visible = node.field("visible");
            if (box && visible && std::get<bool>(*visible)) {
                const auto& corners = std::get<std::vector<double>>(*box);
                const Rect rect(static_cast<float>(corners[0]), static_cast<float>(corners[1]),
                                static_cast<float>(corners[2] - corners[0]), static_cast<float>(corners[3] - corners[1]));
                if (rect.size.width > 0 && rect.intersectsRect(Rect(0, 0, 960, 640))) {
                    boxes.push_back(rect);
                }
            }
        }
        std::stable_sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) {
            return a.size.width * a.size.height < b.size.width * b.size.height;
        });
        std::vector<Vec2> points;
        for (int i = 0; i < kFingers; ++i) {
            const Rect& box = boxes.empty() ? Rect(0, 0, 960, 640) : boxes[i % boxes.size()];
            points.emplace_back(std::clamp(box.getMidX(), 1.0f, 959.0f), std::clamp(box.getMidY(), 1.0f, 639.0f));
        }
        return points;
    }

    // Ten fingers down in one frame, each drawn across the canvas for a
    // while, then all lifted in one frame, with no frame in between when
    // `inOneFrame`.
    void tenFingers(bool inOneFrame)
    {
        const std::vector<Vec2> points = landingPoints();
        for (int id = 0; id < kFingers; ++id) {
            harness->down(id, points[id].x, points[id].y);
        }
        for (int step = 1; step <= 20; ++step) {
            for (int id = 0; id < kFingers; ++id) {
                const float sign = id % 2 ? -1.0f : 1.0f;
                harness->move(id, points[id].x + sign * 12 * step, points[id].y + 6 * step);
            }
            if (!inOneFrame) {
                harness->frames(1);
            }
        }
        for (int id = 0; id < kFingers; ++id) {
            harness->up(id, points[id].x, points[id].y + 120);
        }
    }
};

// The scene a route builds first.
std::string routedTo(const Route& route)
{
    return route.throughLoading ? "LoadingScene" : route.scene ? route.scene : "";
}

class TenFingers : public ManyFingers, public ::testing::WithParamInterface<std::string> {};

// Ten fingers at once on everything the scene shows leave it working: the
// frame's back button, tapped after them, hands over as it always does.
TEST_P(TenFingers, LeaveTheSceneAnsweringItsBackButton)
{
    start(schoolTrip().find(GetParam())->make);
    harness->frames(30);
    tenFingers(false);
    harness->frames(60);
    const SceneRow& link = chainLinkOf(GetParam());
    if (runningScene() != GetParam()) {
        // A finger's tap went on, as a child's can: to where the scene leads.
        if (GetParam() != "SelectionScene") {
            EXPECT_TRUE(runningScene() == routedTo(link.forward) || runningScene() == routedTo(link.back))
                << runningScene();
        }
        return;
    }
    harness->clearEvents();
    harness->key(KeyCode::Back);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showExitDialogue"}) << "the scene still hears its keys";
    Node* back = backButton();
    if (!back || !link.back.scene) {
        return; // the title, the loading screen and the map have none
    }
    harness->clearEvents();
    tapOn(back);
    harness->frames(40);
    const std::vector<TraceEvent> replaced = harness->eventsNamed("replace");
    ASSERT_FALSE(replaced.empty());
    EXPECT_EQ(replaced.back().text("scene"), routedTo(link.back));
}

INSTANTIATE_TEST_SUITE_P(EveryScene, TenFingers, ::testing::ValuesIn(schoolTrip().names()),
                         [](const auto& info) { return info.param; });

std::vector<std::string> levels()
{
    std::vector<std::string> names = schoolTrip().names();
    std::erase_if(names, [](const std::string& scene) { return !schoolTrip().find(scene)->back.scene; });
    return names;
}

class TenFingersOnALevel : public TenFingers {};

// Fingers that land in the frame a level hands over in, before the next
// frame: the level still runs then, and whatever it hears, exactly one
// scene comes of it.
TEST_P(TenFingersOnALevel, InTheFrameOfAHandOverLeaveOneSceneRunning)
{
    start(schoolTrip().find(GetParam())->make);
    harness->frames(30);
    Node* back = backButton();
    ASSERT_NE(back, nullptr);
    harness->clearEvents();
    const Rect box = canvasBox(back);
    down({box.getMidX(), box.getMidY()});
    harness->up(0, box.getMidX(), box.getMidY());
    tenFingers(true);
    harness->frames(60);
    const std::vector<TraceEvent> replaced = harness->eventsNamed("replace");
    ASSERT_FALSE(replaced.empty());
    EXPECT_EQ(replaced.front().text("scene"), routedTo(chainLinkOf(GetParam()).back));
    const std::vector<TraceEvent> running = harness->eventsNamed("running");
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(running.back().text("scene"), runningScene());
    EXPECT_TRUE(assetProblems().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, TenFingersOnALevel, ::testing::ValuesIn(levels()),
                         [](const auto& info) { return info.param; });

// Ten fingers on ten of the map's levels in one frame start one level, and
// leave nothing of the others behind: no loop plays on once it is left.
TEST_F(ManyFingers, OnTenLevelsOfTheMapStartOneAndLeaveNothingOfTheOthers)
{
    start(&SelectionScene::createScene);
    harness->frames(30);
    harness->clearEvents();
    for (int id = 0; id < kFingers; ++id) {
        Node* level = picture("selection scene/level numbers/" + std::to_string(id + 1) + ".png");
        ASSERT_NE(level, nullptr) << id + 1;
        const Rect box = canvasBox(level);
        harness->down(id, box.getMidX(), box.getMidY());
    }
    for (int id = 0; id < kFingers; ++id) {
        Node* level = picture("selection scene/level numbers/" + std::to_string(id + 1) + ".png");
        const Rect box = canvasBox(level);
        harness->up(id, box.getMidX(), box.getMidY());
    }
    harness->frames(60);
    const std::vector<TraceEvent> running = harness->eventsNamed("running");
    ASSERT_EQ(running.size(), 1u) << "one level runs";
    const std::string level = running[0].text("scene");
    EXPECT_EQ(level, runningScene());

    // Back on the map, no effect of any level loops on.
    harness->director().replaceScene(SelectionScene::createScene());
    harness->frames(2);
    EXPECT_EQ(harness->audio().loopingCount(), 0u) << "started in " << level;
}

} // namespace
