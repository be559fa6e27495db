#include "support/EngineTest.h"
#include "support/PngBytes.h"

#include "engine/Director.h"
#include "engine/OffscreenCanvas.h"
#include "engine/RefPtr.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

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
        canvas->renderer().countPixelsFilled(true);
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

TEST_F(RendererTest, CountsNoPixelsUnlessAskedAndStopsWhenToldTo)
{
    auto frame = [this] {
        canvas->renderer().beginFrame();
        canvas->renderer().drawQuad(*texture, square(0, 0, 100), BlendMode::Alpha);
        canvas->renderer().fillCanvas({0, 0, 0, 128});
        canvas->renderer().endFrame();
        return canvas->renderer().pixelsFilled();
    };
    EXPECT_DOUBLE_EQ(frame(), 0);
    canvas->renderer().countPixelsFilled(true);
    EXPECT_DOUBLE_EQ(frame(), 10000 + 960.0 * 640);
    canvas->renderer().countPixelsFilled(false);
    EXPECT_DOUBLE_EQ(frame(), 0);
}

// What an opaque picture over the whole canvas hides is not drawn at all,
// and the frame looks the same.
TEST_F(RendererTest, AnOpaquePictureOverTheWholeCanvasDropsWhatWasDrawnBeforeIt)
{
    Image wall{2, 2, std::vector<std::uint8_t>(16, 255)};
    wall.pixels[0] = 10; // not one colour, so that a dropped draw could not hide in it
    const RefPtr<Texture> opaque = RefPtr<Texture>::adopt(Texture::create("wall", std::move(wall)));
    ASSERT_TRUE(opaque->isOpaque());
    Quad turned = turned45(480, 320, 2000);
    Quad halfway = square(0, 0, 960);
    halfway.corners[2].y = halfway.corners[3].y = 639;
    struct Case {
        const char* name;
        Quad cover;
        int drawCalls; // of the quad before, the cover and the quad after (the fill is none)
    };
    const Case cases[] = {{"whole canvas", square(0, 0, 960), 2},
                          {"past every edge", square(-100, -100, 1200), 2},
                          {"one row short", halfway, 3},
                          {"turned", turned, 3}};
    for (const Case& c : cases) {
        Image dropped, drawnAll;
        for (bool drop : {true, false}) {
            SdlRenderer& renderer = canvas->renderer();
            renderer.beginFrame();
            renderer.drawQuad(*texture, square(100, 100, 300), BlendMode::Alpha);
            renderer.fillCanvas({200, 0, 0, 128});
            // Drawn alpha-blended, the cover drops nothing: the picture it should make.
            renderer.drawQuad(*opaque, c.cover, drop ? BlendMode::Opaque : BlendMode::Alpha);
            renderer.drawQuad(*texture, square(500, 300, 50), BlendMode::Alpha);
            renderer.endFrame();
            if (drop) {
                EXPECT_EQ(renderer.drawCalls(), c.drawCalls) << c.name;
            }
            canvas->snapshot(drop ? dropped : drawnAll);
        }
        EXPECT_TRUE(dropped.pixels == drawnAll.pixels) << c.name;
    }
}

// A quad at its own size on whole pixels shows its texels as they are, and is
// drawn apart from the texture's other quads (it is sampled differently).
TEST_F(RendererTest, AQuadOnThePixelGridShowsItsTexelsAsTheyAre)
{
    Image pattern{4, 4, std::vector<std::uint8_t>(64)};
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i) {
        pattern.pixels[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : i * 37 % 251);
    }
    const std::vector<std::uint8_t> texels = pattern.pixels;
    const RefPtr<Texture> picture = RefPtr<Texture>::adopt(Texture::create("pattern", std::move(pattern)));
    Quad onGrid = square(100, 100, 4);
    onGrid.source = Rect(0, 0, 4, 4);
    Quad halfway = square(200.5f, 100, 4);
    halfway.source = onGrid.source;
    Quad larger = square(300, 100, 8);
    larger.source = onGrid.source;
    struct Case {
        const char* name;
        std::vector<Quad> quads;
        int drawCalls;
    };
    const Case cases[] = {{"on the grid twice", {onGrid, square(110, 110, 4)}, 1},
                          {"on the grid and half a pixel off", {onGrid, halfway}, 2},
                          {"on the grid and scaled", {onGrid, larger}, 2},
                          {"off, on and off", {halfway, onGrid, larger}, 3}};
    for (const Case& c : cases) {
        SdlRenderer& renderer = canvas->renderer();
        renderer.beginFrame();
        for (Quad quad : c.quads) {
            quad.source = onGrid.source;
            renderer.drawQuad(*picture, quad, BlendMode::Opaque);
        }
        renderer.endFrame();
        EXPECT_EQ(renderer.drawCalls(), c.drawCalls) << c.name;
        Image image;
        ASSERT_TRUE(canvas->snapshot(image));
        // Canvas rows run top down; the quad's bottom row is at canvas y 100.
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                const std::size_t at = (static_cast<std::size_t>(640 - 104 + row) * 960 + 100 + column) * 4;
                const std::size_t texel = static_cast<std::size_t>(row * 4 + column) * 4;
                for (int channel = 0; channel < 4; ++channel) {
                    ASSERT_EQ(image.pixels[at + channel], texels[texel + channel])
                        << c.name << " row " << row << " column " << column;
                }
            }
        }
    }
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

// A picture can go while its frame is being drawn (its scene left in the
// middle): what was drawn of it still shows, and the renderer gives its
// texture back in a later frame.
TEST_F(PixelsAfterUpload, APictureThatGoesInTheMiddleOfAFrameStillShowsInIt)
{
    auto target = canvas();
    ASSERT_TRUE(target);
    auto picture = RefPtr<Texture>::adopt(Texture::create("going", Image{2, 2, std::vector<std::uint8_t>(16, 90)}));
    SdlRenderer& renderer = target->renderer();
    renderer.beginFrame();
    renderer.drawQuad(*picture, square(100, 100, 64), BlendMode::Opaque);
    picture = RefPtr<Texture>();
    renderer.endFrame();
    Image image;
    ASSERT_TRUE(target->snapshot(image));
    const std::size_t inside = (static_cast<std::size_t>(640 - 132) * 960 + 132) * 4;
    EXPECT_EQ(image.pixels[inside], 90);
    renderer.beginFrame();
    renderer.endFrame();
}

// A picture shown no more lets go of the renderer's copy, which the next
// picture of its size takes; drawn after all, it is read from its file.
TEST_F(PixelsAfterUpload, APictureShownNoMoreGivesItsTextureToTheNextOfItsSize)
{
    assets.picture("folded.png", 64, 64, 200);
    assets.picture("unfolded.png", 64, 64, 90);
    auto target = canvas();
    ASSERT_TRUE(target);
    SdlRenderer& renderer = target->renderer();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const RefPtr<Texture> folded(cache->addImage("folded.png")), unfolded(cache->addImage("unfolded.png"));
    const Image before = drawn(*target, *folded);
    EXPECT_NE(folded->deviceTexture(&renderer), nullptr);

    folded->letGoOfCopies();
    EXPECT_EQ(folded->deviceTexture(&renderer), nullptr);
    EXPECT_FALSE(folded->holdsPixels());
    const long made = renderer.texturesMade();
    drawn(*target, *unfolded);
    EXPECT_EQ(renderer.texturesMade(), made);

    EXPECT_EQ(drawn(*target, *folded).pixels, before.pixels);
    EXPECT_TRUE(problems().empty());
}

// A picture of the size of one let go of takes its texture, filled with its
// own pixels; but not in the frame the other was let go of, whose quads may
// still hold it.
TEST_F(PixelsAfterUpload, APictureTakesTheTextureOfOneOfItsSizeLetGoOfInAnEarlierFrame)
{
    auto target = canvas();
    ASSERT_TRUE(target);
    SdlRenderer& renderer = target->renderer();
    const auto picture = [](const char* path, int side, std::uint8_t value) {
        const auto bytes = static_cast<std::size_t>(side) * side * 4;
        return RefPtr<Texture>::adopt(Texture::create(path, Image{side, side, std::vector<std::uint8_t>(bytes, value)}));
    };
    const auto shownAt = [&](int x, int y) {
        Image image;
        EXPECT_TRUE(target->snapshot(image));
        return image.pixels[(static_cast<std::size_t>(640 - y) * 960 + x) * 4];
    };
    // Draws the quads in a frame; the textures it made.
    const auto texturesMadeDrawing = [&](std::initializer_list<std::pair<Texture*, Quad>> quads,
                                          RefPtr<Texture>* letGoOfAfterTheFirst = nullptr) {
        const long before = renderer.texturesMade();
        renderer.beginFrame();
        for (const auto& [texture, quad] : quads) {
            renderer.drawQuad(*texture, quad, BlendMode::Opaque);
            if (letGoOfAfterTheFirst) {
                *letGoOfAfterTheFirst = RefPtr<Texture>();
                letGoOfAfterTheFirst = nullptr;
            }
        }
        renderer.endFrame();
        return renderer.texturesMade() - before;
    };
    auto first = picture("first", 2, 90);
    auto other = picture("other size", 4, 60);
    EXPECT_EQ(texturesMadeDrawing({{first.get(), square(100, 100, 64)}, {other.get(), square(700, 100, 64)}}), 2);
    first = RefPtr<Texture>();
    other = RefPtr<Texture>();

    auto second = picture("second", 2, 170);
    EXPECT_EQ(texturesMadeDrawing({{second.get(), square(300, 100, 64)}}), 0);
    EXPECT_EQ(shownAt(332, 132), 170);

    auto third = picture("third", 2, 40);
    EXPECT_EQ(texturesMadeDrawing({{second.get(), square(100, 300, 64)}, {third.get(), square(300, 300, 64)}}, &second),
              1);
    EXPECT_EQ(shownAt(132, 332), 170);
    EXPECT_EQ(shownAt(332, 332), 40);
}

// A picture whose pixels are still being decoded when it is drawn holds the
// rest of the frame back with it: it is drawn at the end of the frame, with
// its pixels, in its place among the quads and fills. One whose data turns
// out broken then draws nothing, and is reported once.
TEST_F(PixelsAfterUpload, APictureStillBeingDecodedIsDrawnInItsPlaceInTheFrame)
{
    assets.picture("coming.png", 64, 64);
    assets.picture("broken.png", 64, 64);
    const std::string broken = assets.root() + "/broken.png";
    std::stringstream good;
    good << std::ifstream(broken, std::ios::binary).rdbuf();
    std::ofstream(broken, std::ios::binary) << testing_support::damagedPictureData(good.str(), true);
    auto grey = RefPtr<Texture>::adopt(Texture::create("grey", Image{2, 2, std::vector<std::uint8_t>(16, 90)}));
    struct Case {
        const char* path;
        int red; // where the picture lies, darkened by the fill
        std::size_t reported;
    };
    for (const Case& drawn : {Case{"coming.png", 100, 0}, Case{"broken.png", 45, 1}}) {
        harness->clearEvents();
        Texture* coming = Director::getInstance()->getTextureCache()->addImage(drawn.path);
        ASSERT_FALSE(coming->pixelsDecoded());
        auto target = canvas();
        ASSERT_TRUE(target);
        SdlRenderer& renderer = target->renderer();
        renderer.beginFrame();
        renderer.drawQuad(*grey, square(100, 100, 200), BlendMode::Opaque);
        renderer.drawQuad(*coming, square(150, 150, 100), BlendMode::Alpha);
        renderer.drawQuad(*grey, square(190, 190, 20), BlendMode::Opaque);
        renderer.fillCanvas({0, 0, 0, 128});
        renderer.endFrame();
        Image image;
        ASSERT_TRUE(target->snapshot(image));
        const auto redAt = [&](int x, int y) { return image.pixels[(static_cast<std::size_t>(639 - y) * 960 + x) * 4]; };
        EXPECT_NEAR(redAt(120, 120), 45, 1) << drawn.path; // the grey under it, darkened by the fill
        EXPECT_NEAR(redAt(160, 160), drawn.red, 1) << drawn.path;
        EXPECT_NEAR(redAt(200, 200), 45, 1) << drawn.path; // the grey drawn over it, darkened
        EXPECT_EQ(problems().size(), drawn.reported) << drawn.path;
    }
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
