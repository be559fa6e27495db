#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/OffscreenCanvas.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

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

// A picture's pixels live once, in the renderer, after upload; a second
// renderer (a screenshot canvas, say) still gets them, from the file.
class PixelsAfterUpload : public testing_support::EngineTest {
protected:
    static Image drawn(OffscreenCanvas& canvas, Texture& texture)
    {
        canvas.renderer().beginFrame();
        canvas.renderer().drawQuad(texture, square(100, 100, 64), BlendMode::Alpha);
        canvas.renderer().endFrame();
        Image image;
        canvas.snapshot(image);
        return image;
    }
    std::unique_ptr<OffscreenCanvas> canvas()
    {
        std::string problem;
        auto made = OffscreenCanvas::create(960, 640, problem);
        EXPECT_TRUE(made) << problem;
        return made;
    }
    std::vector<TraceEvent> problems() const { return harness->eventsNamed("asset"); }
};

TEST_F(PixelsAfterUpload, APictureFromAFileLetsGoOfItsPixelsAndAnotherRendererStillDrawsIt)
{
    assets.picture("red.png", 64, 64, 200);
    Texture* texture = Director::getInstance()->getTextureCache()->addImage("red.png");
    ASSERT_TRUE(texture->holdsPixels());
    auto first = canvas(), second = canvas();
    ASSERT_TRUE(first && second);
    const Image once = drawn(*first, *texture);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(texture->height(), 64);
    EXPECT_FALSE(texture->isEmpty());
    const Image twice = drawn(*second, *texture);
    EXPECT_EQ(once.pixels, twice.pixels);
    EXPECT_FALSE(texture->holdsPixels());
    EXPECT_TRUE(problems().empty());
}

TEST_F(PixelsAfterUpload, APictureMadeInMemoryKeepsItsPixels)
{
    auto texture = RefPtr<Texture>::adopt(Texture::create("made", Image{2, 2, std::vector<std::uint8_t>(16, 90)}));
    auto target = canvas();
    ASSERT_TRUE(target);
    drawn(*target, *texture);
    EXPECT_TRUE(texture->holdsPixels());
}

TEST_F(PixelsAfterUpload, APictureWhoseFileIsGoneWhenAskedAgainDrawsNothingAndIsReported)
{
    assets.picture("gone.png", 64, 64);
    Texture* texture = Director::getInstance()->getTextureCache()->addImage("gone.png");
    auto first = canvas(), second = canvas();
    ASSERT_TRUE(first && second);
    drawn(*first, *texture);
    std::filesystem::remove(assets.root() + "/gone.png");
    const Image blank = drawn(*second, *texture);
    EXPECT_TRUE(std::all_of(blank.pixels.begin(), blank.pixels.end(), [i = 0](std::uint8_t value) mutable {
        return (i++ % 4 == 3) ? value == 255 : value == 0;
    }));
    const auto reported = problems();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].text("path"), "gone.png");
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
