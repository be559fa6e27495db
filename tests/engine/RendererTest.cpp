#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/OffscreenCanvas.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

#include <cmath>

using namespace engine;

namespace {

Quad square(float left, float bottom, float side)
{
    Quad quad;
    quad.corners[0] = {left, bottom};
    quad.corners[1] = {left + side, bottom};
    quad.corners[2] = {left, bottom + side};
    quad.corners[3] = {left + side, bottom + side};
    quad.source = Rect(0, 0, 2, 2);
    return quad;
}

Quad turned45(float centreX, float centreY, float side)
{
    const float r = side / std::sqrt(2.0f);
    Quad quad;
    quad.corners[0] = {centreX, centreY - r};
    quad.corners[1] = {centreX + r, centreY};
    quad.corners[2] = {centreX - r, centreY};
    quad.corners[3] = {centreX, centreY + r};
    quad.source = Rect(0, 0, 2, 2);
    return quad;
}

class RendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        std::string problem;
        canvas = OffscreenCanvas::create(960, 640, problem);
        ASSERT_TRUE(canvas) << problem;
        Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
        texture = RefPtr<Texture>::adopt(Texture::create("two", std::move(image)));
    }

    double filled(const std::vector<Quad>& quads, bool fill = false)
    {
        canvas->renderer().beginFrame();
        for (const Quad& quad : quads) {
            canvas->renderer().drawQuad(*texture, quad, BlendMode::Alpha);
        }
        if (fill) {
            canvas->renderer().fillCanvas({0, 0, 0, 128});
        }
        canvas->renderer().endFrame();
        return canvas->renderer().pixelsFilled();
    }

    std::unique_ptr<OffscreenCanvas> canvas;
    RefPtr<Texture> texture;
};

TEST_F(RendererTest, CountsThePixelsEachFrameCoversOnTheCanvasOnly)
{
    EXPECT_DOUBLE_EQ(filled({square(0, 0, 960)}), 960.0 * 640);
    EXPECT_NEAR(filled({square(-50, 100, 100), turned45(480, 320, 100)}), 5000 + 10000, 1);
    EXPECT_NEAR(filled({square(900, 600, 100)}), 60 * 40, 1);
    EXPECT_DOUBLE_EQ(filled({square(2000, 0, 10)}), 0);
    EXPECT_DOUBLE_EQ(filled({square(10, 10, 10), square(10, 10, 10)}, true), 200 + 960.0 * 640);
}

} // namespace

namespace {

TEST(HarnessTest, CallsItsFrameObserverAfterEveryStepTouchesIncluded)
{
    std::vector<std::int64_t> framesSeen;
    engine::headless::Harness::Options options;
    options.afterEachFrame = [&framesSeen] { framesSeen.push_back(Director::getInstance()->getFrame()); };
    engine::headless::Harness harness(options);
    harness.run(Scene::create());
    harness.frames(3);
    harness.tap(10, 10);
    EXPECT_EQ(framesSeen, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
}

} // namespace
