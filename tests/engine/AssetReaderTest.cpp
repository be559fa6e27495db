/*
 * Checks that an asset that is too large, missing or more than memory can hold costs one reported
 * problem and leaves the scene running. The size limits are tested on assets::read directly; the
 * other failures go through Sprite, the sprite frame cache, ParticleSystem and AudioEngine, as the
 * game would meet them. Those failures are read back as "asset" events from the harness trace. The
 * reader is set through a free function, so a test that replaces it relies on the fixture to clear
 * it afterwards.
 */
#include "support/EngineTest.h"

#include "engine/AssetReader.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>

using namespace engine;
using testing_support::EngineTest;
namespace fs = std::filesystem;

namespace {

class AssetReaderTest : public EngineTest {
protected:
    // Runs also when an ASSERT ends the test early, so NoMemory cannot stay installed for the next
    // test.
    ~AssetReaderTest() override { assets::setReader(nullptr); }

    // A file of that many zero bytes, which takes no room on disk.
    void sparse(const std::string& path, std::uintmax_t bytes)
    {
        const fs::path file = fs::path(assets.root()) / path;
        fs::create_directories(file.parent_path());
        // The unnamed stream creates or empties the file and closes it at once; resize_file needs
        // a file that exists.
        std::ofstream{file};
        fs::resize_file(file, bytes);
    }

    std::vector<TraceEvent> problems() const { return harness->eventsNamed("asset"); }
};

struct KindCase {
    const char* name;
    AssetKind kind;
};

const KindCase kKinds[] = {
    {"picture", AssetKind::Picture},
    {"sheet", AssetKind::Sheet},
    {"particle file", AssetKind::ParticleFile},
    {"sound", AssetKind::Sound},
};

TEST_F(AssetReaderTest, EachKindIsReadUpToItsLimitAndRefusedPastIt)
{
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::size_t most = largestAssetSize(kind.kind);
        // The limit itself is still allowed, so the smallest refused size is one byte more.
        sparse("at-the-limit", most);
        sparse("one-byte-over", most + 1);

        const AssetBytes at = assets::read("at-the-limit", kind.kind);
        const AssetBytes over = assets::read("one-byte-over", kind.kind);

        // An ASSERT, because the next line dereferences the data.
        ASSERT_TRUE(at.data);
        EXPECT_EQ(at.data->size(), most);
        EXPECT_FALSE(over.data);
        EXPECT_EQ(over.problem, assets::tooLarge(most));
    }
    EXPECT_EQ(assets::read("nowhere", AssetKind::Picture).problem, "file not found");
}

TEST_F(AssetReaderTest, NoPackagedFileComesNearItsKindsLimit)
{
    const std::pair<const char*, AssetKind> extensions[] = {
        {".png", AssetKind::Picture}, {".plist", AssetKind::Sheet}, {".mp3", AssetKind::Sound}, {".wav", AssetKind::Sound}};
    for (const fs::directory_entry& file : fs::recursive_directory_iterator(TUMBLEDALE_SOURCE_ASSETS)) {
        for (const auto& [extension, kind] : extensions) {
            if (file.path().extension() == extension) {
                // Leaves a factor of ten to spare: with a limit of 1000 bytes, a file of 99 passes
                // and one of 100 fails.
                EXPECT_LT(file.file_size(), largestAssetSize(kind) / 10) << file.path();
            }
        }
    }
}

// 2 GB of zeros where a packaged file should be: refused at once, with one
// line naming it, and the rest of the scene goes on.
TEST_F(AssetReaderTest, AHugeFileOfEachKindIsOneLineNamingItAndNothingElse)
{
    // The shift is done in a wide type: 2 << 30 is 2147483648, one more than a 32-bit int holds.
    constexpr std::uintmax_t twoGigabytes = std::uintmax_t{2} << 30;
    struct Load {
        const char* path;
        std::function<void()> load;
    };
    const Load loads[] = {
        {"main/bg.png", [] { Sprite::create("main/bg.png"); }},
        {"main/animation.plist",
         [] { Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile("main/animation.plist"); }},
        {"particals/star.plist", [] { ParticleSystem::create("particals/star.plist"); }},
        {"sounds/tap.mp3", [] { AudioEngine::getInstance()->playEffect("sounds/tap.mp3"); }},
    };
    Layer* layer = runEmptyScene();
    assets.picture("main/ok.png", 4, 4);
    for (const Load& load : loads) {
        sparse(load.path, twoGigabytes);
    }

    for (const Load& load : loads) {
        load.load();
    }
    Sprite* fine = Sprite::create("main/ok.png");
    layer->addChild(fine);
    harness->frames(2);

    const std::vector<TraceEvent> reported = problems();
    // One event for each load exactly, so a second report of the same file fails here too.
    ASSERT_EQ(reported.size(), std::size(loads));
    for (std::size_t i = 0; i < reported.size(); ++i) {
        EXPECT_EQ(reported[i].text("path"), loads[i].path);
        // Searching backwards from position 0 can only match at the start, which makes this a
        // starts-with test.
        EXPECT_EQ(reported[i].text("problem").rfind("larger than ", 0), 0u) << reported[i].text("problem");
    }
    EXPECT_EQ(fine->getContentSize(), Size(4, 4));
}

// A reader that cannot have memory for any asset.
class NoMemory : public AssetReader {
public:
    AssetBytes read(const std::string&, std::size_t) override { throw std::bad_alloc(); }
};

TEST_F(AssetReaderTest, MemoryThatCannotBeHadBreaksTheAssetNotTheGame)
{
    Layer* layer = runEmptyScene();
    assets.picture("main/bg.png", 4, 4);
    // The picture does exist on disk, so its failure below comes from the reader.
    assets::setReader(std::make_unique<NoMemory>());

    Sprite* background = Sprite::create("main/bg.png");
    layer->addChild(background);
    ParticleSystem::create("particals/star.plist");
    AudioEngine::getInstance()->playEffect("sounds/tap.mp3");
    harness->frames(2);

    const std::vector<TraceEvent> reported = problems();
    ASSERT_EQ(reported.size(), 3u);
    for (const TraceEvent& problem : reported) {
        EXPECT_EQ(problem.text("problem"), "not enough memory to read it") << problem.text("path");
    }
    // The failed sprite is still a node that can be added to the layer, only without a size.
    EXPECT_EQ(background->getContentSize(), Size(0, 0));
}

} // namespace
