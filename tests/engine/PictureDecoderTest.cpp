#include "support/EngineTest.h"
#include "support/PackedBytes.h"
#include "support/PngBytes.h"

#include "engine/DecodingQueue.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PictureDecoder.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Whether the texture's pixels are decoded within that time.
bool decodedWithin(Texture* texture, std::chrono::milliseconds time)
{
    const auto until = std::chrono::steady_clock::now() + time;
    while (!texture->pixelsDecoded() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return texture->pixelsDecoded();
}

class PictureDecoderTest : public EngineTest {
protected:
    PictureDecoderTest()
    {
        assets.picture("a.png", 30, 20, 128);
        assets.picture("b.png", 12, 40);
        assets.text("broken.png", "\x89PNG but not really");
        // A good header, and picture data that fails its check.
        assets.picture("damaged.png", 16, 16);
        rewrite("damaged.png", testing_support::damagedPictureData(contents("damaged.png"), false));
        // The same damage, with the check made to pass: found out only by decoding.
        assets.picture("made-broken.png", 16, 16);
        rewrite("made-broken.png", testing_support::damagedPictureData(contents("made-broken.png"), true));
    }

    void rewrite(const std::string& path, const std::string& bytes)
    {
        std::ofstream(files::fullPath(path), std::ios::binary) << bytes;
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
    // The files the cache's checks accept: the one made broken fails only now.
    const std::array paths{"a.png", "b.png", "made-broken.png"};
    for (const char* path : paths) {
        pending.push_back(decoder.start(readPictureFile(path), 100));
    }
    decoder.allowThreadsToBegin();
    // Taken in the other order: some decoded by the decoder's threads, some here.
    for (int i = 2; i >= 0; --i) {
        const char* path = paths[i];
        const DecodedPicture direct = decodePictureFile(path);
        const DecodedPicture ahead = pending[i]->take();
        EXPECT_TRUE(pending[i]->done()) << path;
        EXPECT_EQ(ahead.decoded, direct.decoded) << path;
        EXPECT_EQ(ahead.problem, direct.problem) << path;
        EXPECT_EQ(ahead.opaque, direct.opaque) << path;
        EXPECT_EQ(ahead.image.width, direct.image.width) << path;
        EXPECT_EQ(ahead.image.pixels, direct.image.pixels) << path;
    }
    EXPECT_FALSE(decodePictureFile("damaged.png").decoded);
    EXPECT_FALSE(decodePictureFile("made-broken.png").decoded);
    EXPECT_TRUE(decodePictureFile("b.png").opaque);
    EXPECT_FALSE(decodePictureFile("a.png").opaque);
    EXPECT_EQ(decodePictureFile("missing.png").problem, "file not found");
}

// A picture is read from its packed form where that is beside its PNG, and
// from its PNG where not; a problem names the file that was read.
TEST_F(PictureDecoderTest, ReadsThePackedFormBesideAPngAndNamesTheFileItRead)
{
    // Other pixels than its PNG's, to tell which was read.
    Image packed{30, 20, {}};
    for (unsigned i = 0; i < 30 * 20 * 4; ++i) {
        packed.pixels.push_back(static_cast<std::uint8_t>(i % 7 * 30));
    }
    rewrite("a.packed", testing_support::packedPicture(packed));
    rewrite("b.packed", testing_support::damagedPackedPixels(testing_support::packedPicture(packed), true));
    rewrite("broken.packed", "TDPK");

    const DecodedPicture a = decodePictureFile("a.png");
    ASSERT_TRUE(a.decoded) << a.problem;
    EXPECT_EQ(a.file, "a.packed");
    EXPECT_EQ(a.image.pixels, packed.pixels);
    EXPECT_FALSE(a.opaque);
    const DecodedPicture b = decodePictureFile("b.png");
    EXPECT_FALSE(b.decoded) << "a broken packed form is not passed over for the PNG";
    EXPECT_EQ(b.file, "b.packed");
    EXPECT_NE(b.problem.find("broken packed picture"), std::string::npos) << b.problem;
    const DecodedPicture damaged = decodePictureFile("damaged.png");
    EXPECT_EQ(damaged.file, "damaged.png");
    EXPECT_NE(damaged.problem.find("PNG"), std::string::npos) << damaged.problem;
    EXPECT_EQ(decodePictureFile("missing.png").file, "missing.png");

    runEmptyScene();
    harness->clearEvents();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* fromPacked = cache->addImage("a.png");
    Texture* brokenPixels = cache->addImage("b.png");
    Texture* brokenHeader = cache->addImage("broken.png");
    EXPECT_EQ(fromPacked->path(), "a.png") << "known by the name it was asked for";
    EXPECT_EQ(fromPacked->image().pixels, packed.pixels);
    brokenPixels->image();
    EXPECT_TRUE(brokenPixels->isEmpty());
    EXPECT_TRUE(brokenHeader->isEmpty());
    EXPECT_EQ(reported(), (std::vector<std::string>{"broken.packed", "b.packed"}));
}

TEST_F(PictureDecoderTest, APictureKnowsItsSizeAtOnceAndADamagedFileIsRefusedAtOnce)
{
    runEmptyScene();
    harness->clearEvents();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* good = cache->addImage("a.png");
    Texture* damaged = cache->addImage("damaged.png");
    Texture* broken = cache->addImage("broken.png");
    EXPECT_EQ(good->size(), Size(30, 20));
    EXPECT_TRUE(damaged->isEmpty());
    EXPECT_TRUE(broken->isEmpty());
    EXPECT_EQ(reported(), (std::vector<std::string>{"damaged.png", "broken.png"}));
    EXPECT_EQ(good->image().pixels.size(), 30u * 20 * 4);
    EXPECT_FALSE(good->isOpaque());
    harness->frames(3);
    EXPECT_EQ(reported().size(), 2u);
}

// A file whose checks pass over broken data is found out by decoding it,
// and reported once: in a headless run at the end of the frame that asked
// for it; in a window when it is drawn, or, left alone, once decoded.
TEST_F(PictureDecoderTest, AFileMadeBrokenIsReportedOnceWhenItsDataIsDecoded)
{
    enum class Run { InStep, Drawn, LeftAlone };
    for (const Run run : {Run::InStep, Run::Drawn, Run::LeftAlone}) {
        harness->run(Scene::create());
        harness->frames(2);
        harness->clearEvents();
        TextureCache* cache = Director::getInstance()->getTextureCache();
        cache->setWaitForPicturesEachFrame(run == Run::InStep);
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create("made-broken.png");
        scene->addChild(sprite);
        scene->addChild(Sprite::create("a.png"));
        harness->director().replaceScene(scene);
        EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
        EXPECT_TRUE(reported().empty());
        if (run == Run::InStep) {
            harness->frames(1);
            EXPECT_EQ(reported().size(), 1u);
        } else if (run == Run::Drawn) {
            harness->frames(1);
            std::string problem;
            ASSERT_TRUE(harness->shot(assets.root() + "/shot.png", problem)) << problem;
            EXPECT_EQ(reported().size(), 1u);
        } else {
            // Nothing waits for it: frames go on until another thread has decoded it.
            for (int frame = 0; frame < 5000 && reported().empty(); ++frame) {
                harness->frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        harness->frames(3);
        EXPECT_EQ(reported(), std::vector<std::string>{"made-broken.png"}) << static_cast<int>(run);
        EXPECT_TRUE(sprite->getTexture()->isEmpty());
        // Away, and long enough for every picture to be let go.
        harness->director().replaceScene(Scene::create());
        harness->frames(2);
        harness->director().replaceScene(Scene::create());
        harness->frames(2);
        ASSERT_EQ(cache->textureForKey("made-broken.png"), nullptr);
    }
}

// The largest picture first; of pictures of one size, the one asked for
// first; and none before it is allowed to begin.
TEST(DecodingQueueTest, GivesTheLargestFirstThenThoseOfOneSizeInTheOrderAskedFor)
{
    struct Asked {
        const char* name;
        long pixels;
    };
    const std::vector<Asked> asked = {{"first small", 100}, {"second small", 100}, {"tiny", 50},
                                      {"large", 200},       {"third small", 100},  {"second large", 200}};
    DecodingQueue queue;
    std::vector<std::shared_ptr<PendingPicture>> pictures;
    for (const Asked& picture : asked) {
        pictures.push_back(std::make_shared<PendingPicture>(CheckedPicture{}));
        queue.add(pictures.back(), picture.pixels);
    }
    EXPECT_FALSE(queue.anyAllowed());
    EXPECT_EQ(queue.allowAll(), asked.size());
    EXPECT_EQ(queue.allowAll(), 0u) << "allowed once";
    const auto nameOf = [&](const std::shared_ptr<PendingPicture>& picture) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (pictures[i] == picture) {
                return std::string(asked[i].name);
            }
        }
        return std::string("none");
    };

    // One asked for meanwhile waits until it is allowed too.
    auto late = std::make_shared<PendingPicture>(CheckedPicture{});
    queue.add(late, 1000);
    std::vector<std::string> order;
    while (queue.anyAllowed()) {
        order.push_back(nameOf(queue.takeNext().lock()));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"large", "second large", "first small", "second small", "third small",
                                                "tiny"}));
    ASSERT_EQ(queue.size(), 1u);
    queue.allowAll();
    EXPECT_EQ(queue.takeNext().lock(), late);
}

// A scene that runs at once is drawn in the frame that asks for it: the
// threads decode its pictures at once. Behind a fade it is not shown for a
// while, and the frame that built it keeps the threads to itself: its
// pictures wait for the next frame's step.
TEST_F(PictureDecoderTest, BehindAFadeAScenesPicturesAreDecodedFromTheNextFrameOn)
{
    runEmptyScene();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    cache->setWaitForPicturesEachFrame(false);
    const auto sceneWith = [](const char* picture) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create(picture));
        return scene;
    };

    // Asked for outside a step, as a tap is: the step of this frame still
    // belongs to it.
    harness->director().replaceSceneWithFade(sceneWith("a.png"), 0.5f);
    Texture* faded = cache->textureForKey("a.png");
    harness->frames(1);
    EXPECT_FALSE(decodedWithin(faded, std::chrono::milliseconds(100)));
    harness->frames(1);
    EXPECT_TRUE(decodedWithin(faded, std::chrono::seconds(10)));

    harness->frames(60);
    harness->director().replaceScene(sceneWith("b.png"));
    EXPECT_TRUE(decodedWithin(cache->textureForKey("b.png"), std::chrono::seconds(10)));
}

// A scene left while its pictures are still being decoded lets go of them
// all the same; where no thread decodes (a web page), nothing else would.
TEST_F(PictureDecoderTest, APictureIsLetGoWithItsSceneEvenWhileStillBeingDecoded)
{
    // Large enough to take a good many milliseconds to decode.
    assets.picture("large.png", 4096, 3072);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    cache->setWaitForPicturesEachFrame(false);
    harness->run(Scene::create());
    harness->frames(1);
    Scene* scene = Scene::create();
    scene->addChild(Sprite::create("large.png"));
    harness->director().replaceScene(scene);
    harness->frames(1);
    for (int away = 0; away < 2; ++away) {
        harness->director().replaceScene(Scene::create());
        harness->frames(1);
    }
    EXPECT_EQ(cache->textureForKey("large.png"), nullptr);
}

// A picture a scene shows only later can be held back: read and checked at
// once (a broken one reported then), decoded by no thread until it is asked
// to be decoded ahead, or by whatever needs its pixels first.
TEST_F(PictureDecoderTest, APictureHeldBackWaitsToBeDecodedAheadOrNeeded)
{
    runEmptyScene();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    cache->setWaitForPicturesEachFrame(false);
    assets.picture("later.png", 24, 24, 77);
    assets.picture("needed.png", 10, 10, 99);
    Texture* later = nullptr;
    Texture* needed = nullptr;
    cache->holdingBackDecoding([&] {
        later = cache->addImage("later.png");
        needed = cache->addImage("needed.png");
        cache->addImage("broken.png");
    });
    Texture* now = cache->addImage("a.png");
    EXPECT_EQ(reported(), std::vector<std::string>{"broken.png"});
    EXPECT_EQ(later->width(), 24);
    const RefPtr<Texture> holdLater(later), holdNeeded(needed), holdNow(now);

    harness->frames(2);
    EXPECT_TRUE(decodedWithin(now, std::chrono::seconds(10)));
    EXPECT_FALSE(later->pixelsDecoded());
    EXPECT_FALSE(needed->pixelsDecoded());

    cache->decodeAhead(later);
    EXPECT_TRUE(decodedWithin(later, std::chrono::seconds(10)));
    const auto fromTheFile = [](const char* path) {
        Image image;
        std::string problem;
        EXPECT_TRUE(readPicture(path, image, problem)) << problem;
        return image.pixels;
    };
    EXPECT_EQ(later->image().pixels, fromTheFile("later.png"));
    EXPECT_FALSE(needed->pixelsDecoded());
    EXPECT_EQ(needed->image().pixels, fromTheFile("needed.png"));

    // Asking again, or for a picture never held back, changes nothing.
    cache->decodeAhead(later);
    cache->decodeAhead(now);
    cache->decodeAhead(nullptr);
    harness->frames(1);
    EXPECT_EQ(reported(), std::vector<std::string>{"broken.png"});
}

} // namespace
