#include "support/EngineTest.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
        // A good header, and data that fails its check once it is read.
        assets.picture("damaged.png", 16, 16);
        std::string bytes = contents("damaged.png");
        bytes[bytes.find("IDAT") + 6] ^= 0x55;
        std::ofstream(files::fullPath("damaged.png"), std::ios::binary) << bytes;
    }

    std::string contents(const std::string& path) const
    {
        std::stringstream text;
        text << std::ifstream(std::filesystem::path(assets.root()) / path, std::ios::binary).rdbuf();
        return text.str();
    }

    std::vector<std::string> reported() const
    {
        std::vector<std::string> paths;
        for (const TraceEvent& event : harness->eventsNamed("asset")) {
            paths.push_back(event.text("path"));
        }
        return paths;
    }
};

TEST_F(PictureDecoderTest, GivesWhatDecodingTheFileThenWouldHaveGiven)
{
    PictureDecoder decoder;
    std::vector<std::shared_ptr<PendingPicture>> pending;
    for (const char* path : {"a.png", "b.png", "damaged.png"}) {
        pending.push_back(decoder.start(*files::readFile(files::fullPath(path)), 100));
    }
    // Taken in the other order: some decoded by the decoder's threads, some here.
    for (int i = 2; i >= 0; --i) {
        const char* path = std::array{"a.png", "b.png", "damaged.png"}[i];
        const DecodedPicture direct = decodePictureFile(files::fullPath(path));
        const DecodedPicture ahead = pending[i]->take();
        EXPECT_TRUE(pending[i]->done()) << path;
        EXPECT_EQ(ahead.decoded, direct.decoded) << path;
        EXPECT_EQ(ahead.problem, direct.problem) << path;
        EXPECT_EQ(ahead.opaque, direct.opaque) << path;
        EXPECT_EQ(ahead.image.width, direct.image.width) << path;
        EXPECT_EQ(ahead.image.pixels, direct.image.pixels) << path;
    }
    EXPECT_FALSE(decodePictureFile(files::fullPath("damaged.png")).decoded);
    EXPECT_TRUE(decodePictureFile(files::fullPath("b.png")).opaque);
    EXPECT_FALSE(decodePictureFile(files::fullPath("a.png")).opaque);
    EXPECT_EQ(decodePictureFile(files::fullPath("missing.png")).problem, "file not found");
}

TEST_F(PictureDecoderTest, APictureKnowsItsSizeAtOnceAndItsPixelsByTheEndOfTheFrame)
{
    runEmptyScene();
    harness->clearEvents();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* good = cache->addImage("a.png");
    Texture* damaged = cache->addImage("damaged.png");
    Texture* broken = cache->addImage("broken.png");
    EXPECT_EQ(good->size(), Size(30, 20));
    EXPECT_EQ(damaged->size(), Size(16, 16));
    // A header that cannot be read is reported at once.
    EXPECT_TRUE(broken->isEmpty());
    EXPECT_EQ(reported(), std::vector<std::string>{"broken.png"});

    harness->frames(1);
    EXPECT_EQ(reported(), (std::vector<std::string>{"broken.png", "damaged.png"}));
    EXPECT_TRUE(damaged->isEmpty());
    EXPECT_FALSE(damaged->holdsPixels());
    EXPECT_EQ(good->image().pixels.size(), 30u * 20 * 4);
    EXPECT_FALSE(good->isOpaque());
}

// The pixels of a scene handed over to are awaited by the first frame that
// shows it: with a fade, the middle of it. Its broken pictures are reported
// then, in the order they were asked for.
TEST_F(PictureDecoderTest, TheReportsOfASceneHandedOverToComeWhenItIsFirstShown)
{
    struct Case {
        float fadeSeconds;
        // Frames in which it is not shown yet, and by when it is.
        int quietFrames;
        int shownBy;
    };
    for (const Case c : {Case{0, 0, 1}, Case{0.5f, 13, 17}}) {
        harness->run(Scene::create());
        harness->frames(1);
        harness->clearEvents();
        Scene* scene = Scene::create();
        for (const char* picture : {"damaged.png", "a.png", "b.png"}) {
            scene->addChild(Sprite::create(picture));
        }
        harness->director().replaceSceneWithFade(scene, c.fadeSeconds);
        harness->frames(c.quietFrames);
        EXPECT_TRUE(reported().empty()) << c.fadeSeconds;
        harness->frames(c.shownBy - c.quietFrames);
        EXPECT_EQ(reported(), std::vector<std::string>{"damaged.png"}) << c.fadeSeconds;
        harness->frames(40);
        EXPECT_EQ(reported().size(), 1u);
        // Away, and long enough for every picture to be let go.
        harness->director().replaceScene(Scene::create());
        harness->frames(2);
        harness->director().replaceScene(Scene::create());
        harness->frames(2);
        ASSERT_EQ(Director::getInstance()->getTextureCache()->textureForKey("damaged.png"), nullptr);
    }
}

} // namespace
