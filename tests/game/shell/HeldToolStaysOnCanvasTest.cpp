#include "game/levels/SpaSceneFixture.h"

#include <algorithm>
#include <ostream>

namespace spa_test {
namespace {

using engine::Rect;

// A finger that runs off the window takes no tool with it: the tool stops
// where enough of it still shows to be taken again.
struct FarAway {
    const char* name;
    Vec2 finger;
};

void PrintTo(const FarAway& c, std::ostream* out) { *out << c.name; }

// How much of the box lies on the 960 x 640 canvas, along each axis.
Vec2 showing(const Rect& box)
{
    return {std::min(box.getMaxX(), 960.0f) - std::max(box.getMinX(), 0.0f),
            std::min(box.getMaxY(), 640.0f) - std::max(box.getMinY(), 0.0f)};
}

class PastTheEdge : public SpaSceneTest, public ::testing::WithParamInterface<FarAway> {
protected:
    static void expectEnoughShowing(const Node* tool)
    {
        const Rect box = canvasBox(tool);
        const Vec2 part = showing(box);
        EXPECT_GE(part.x, std::min(60.0f, box.size.width) - 0.01f);
        EXPECT_GE(part.y, std::min(60.0f, box.size.height) - 0.01f);
    }

    // The middle of what shows of the tool.
    static Vec2 middleOfWhatShows(const Node* tool)
    {
        const Rect box = canvasBox(tool);
        return {(std::max(box.getMinX(), 0.0f) + std::min(box.getMaxX(), 960.0f)) / 2,
                (std::max(box.getMinY(), 0.0f) + std::min(box.getMaxY(), 640.0f)) / 2};
    }
};

TEST_P(PastTheEdge, EveryHeldToolStaysWithinReach)
{
    const Vec2 far = GetParam().finger;
    for (auto [step, tool] : {std::pair{Step::Brush, &SpaSceneTest::brush},
                              std::pair{Step::Paste, &SpaSceneTest::toothPaste},
                              std::pair{Step::PastedBrush, &SpaSceneTest::brushInHand},
                              std::pair{Step::EmptyGlass, &SpaSceneTest::waterGlass}}) {
        playUpTo(step);
        const Node* held = (this->*tool)();
        SCOPED_TRACE(held->imageName());
        down(at(held));
        harness->frames(1);
        move(far);
        expectEnoughShowing(held);
        // Back on the canvas, the tool is under the finger again.
        move({480, 400});
        EXPECT_EQ(at(held), Vec2(480, 400));
        up({480, 400});
    }
}

TEST_P(PastTheEdge, AToolLetGoThereCanBeTakenAgainAndUsed)
{
    playUpTo(Step::EmptyGlass);
    dragTo(waterGlass(), GetParam().finger);
    expectEnoughShowing(waterGlass());

    const Vec2 grip = middleOfWhatShows(waterGlass());
    const Vec2 offset = at(waterGlass()) - grip;
    harness->drag(grip.x, grip.y, centre(tap()).x - offset.x, centre(tap()).y - offset.y, 10);
    EXPECT_EQ(waterGlass()->getPosition(), Vec2(609.61f, 92.18f)) << "the glass stands under the tap";
}

INSTANTIATE_TEST_SUITE_P(SpaScene, PastTheEdge,
                         ::testing::Values(FarAway{"left", {-400, 300}}, FarAway{"right", {1400, 300}},
                                           FarAway{"below", {480, -400}}, FarAway{"above", {480, 1100}},
                                           FarAway{"bottomLeft", {-400, -400}}, FarAway{"bottomRight", {1400, -400}},
                                           FarAway{"topLeft", {-400, 1100}}, FarAway{"topRight", {1400, 1100}},
                                           FarAway{"veryFar", {-1e6f, 1e6f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace spa_test
