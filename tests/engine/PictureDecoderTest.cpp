#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/Sprite.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class PictureDecoderTest : public EngineTest {
protected:
    PictureDecoderTest()
    {
        assets.picture("a.png", 30, 20, 128);
        assets.picture("b.png", 12, 40);
        assets.text("broken.png", "\x89PNG but not really");
    }
};

TEST_F(PictureDecoderTest, GivesWhatDecodingTheFileThenWouldHaveGiven)
{
    PictureDecoder decoder;
    for (const char* path : {"a.png", "b.png", "broken.png", "missing.png"}) {
        decoder.start(path, files::fullPath(path));
    }
    EXPECT_TRUE(decoder.started("b.png"));
    for (const char* path : {"missing.png", "broken.png", "b.png", "a.png"}) {
        const DecodedPicture direct = decodePictureFile(files::fullPath(path));
        const std::optional<DecodedPicture> ahead = decoder.take(path);
        ASSERT_TRUE(ahead) << path;
        EXPECT_EQ(ahead->decoded, direct.decoded) << path;
        EXPECT_EQ(ahead->problem, direct.problem) << path;
        EXPECT_EQ(ahead->image.width, direct.image.width) << path;
        EXPECT_EQ(ahead->image.pixels, direct.image.pixels) << path;
        EXPECT_FALSE(decoder.started(path));
    }
    EXPECT_EQ(decodePictureFile(files::fullPath("missing.png")).problem, "file not found");
}

TEST_F(PictureDecoderTest, TakesNothingNeverStartedOrDropped)
{
    PictureDecoder decoder;
    EXPECT_FALSE(decoder.take("a.png"));
    decoder.start("a.png", files::fullPath("a.png"));
    decoder.start("b.png", files::fullPath("b.png"));
    decoder.dropAll();
    EXPECT_FALSE(decoder.started("a.png"));
    EXPECT_FALSE(decoder.take("b.png"));
}

// A scene built a second time has its pictures decoded ahead: the sprites,
// their pixels, the reports and their place among the other events are
// those of the first time.
TEST_F(PictureDecoderTest, ASceneBuiltAgainLooksAndReportsAsTheFirstTime)
{
    struct Built {
        std::vector<Rect> boxes;
        std::vector<std::vector<std::uint8_t>> pixels;
        std::vector<std::string> events;
    };
    auto build = [this] {
        harness->clearEvents();
        Scene* scene = Scene::create();
        Built built;
        for (const char* picture : {"a.png", "broken.png", "b.png", "missing.png", "a.png"}) {
            Sprite* sprite = Sprite::create(picture);
            log("made %s", picture);
            scene->addChild(sprite);
            built.boxes.push_back(sprite->getBoundingBox());
            built.pixels.push_back(sprite->getTexture()->image().pixels);
        }
        harness->director().replaceScene(scene);
        harness->frames(1);
        for (const TraceEvent& event : harness->events()) {
            built.events.push_back(event.toJson());
        }
        return built;
    };
    harness->run(Scene::create());
    const Built first = build();
    // Away, and long enough for every picture to be let go.
    harness->director().replaceScene(Scene::create());
    harness->frames(2);
    harness->director().replaceScene(Scene::create());
    harness->frames(2);
    ASSERT_EQ(Director::getInstance()->getTextureCache()->textureForKey("b.png"), nullptr);
    const Built again = build();
    EXPECT_EQ(again.boxes, first.boxes);
    EXPECT_EQ(again.pixels, first.pixels);
    ASSERT_EQ(again.events.size(), first.events.size());
    for (std::size_t i = 0; i < first.events.size(); ++i) {
        // The frame numbers differ; nothing else may.
        const auto afterFrame = [](const std::string& json) { return json.substr(json.find(',')); };
        EXPECT_EQ(afterFrame(again.events[i]), afterFrame(first.events[i]));
    }
}

} // namespace
