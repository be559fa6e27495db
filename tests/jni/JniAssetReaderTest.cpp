#include "JniAssetReader.h"
#include "JniHostTest.h"

#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using engine::AssetBytes;

namespace {

// The app's asset manager, a stand-in serving a folder of this test's own.
class JniAssetReaderTest : public JniHostTest {
protected:
    JniAssetReaderTest()
    {
        // The process id keeps test programs running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("tumbledale-jni-assets-" + std::to_string(::getpid()));
        fs::create_directories(folder / "main");
        jclass managerClass = env->FindClass("android/content/res/AssetManager");
        jmethodID make = env->GetMethodID(managerClass, "<init>", "(Ljava/lang/String;)V");
        jstring path = env->NewStringUTF(folder.c_str());
        jobject manager = env->NewObject(managerClass, make, path);
        reader = std::make_unique<JniAssetReader>(testVm(), env, manager);
        // The reader is used long after this reference is gone, so it can't rely on the local
        // reference it was handed.
        env->DeleteLocalRef(manager);
        env->DeleteLocalRef(path);
        env->DeleteLocalRef(managerClass);
    }

    ~JniAssetReaderTest() override
    {
        // The reader goes before its folder, and while the base class's env is still there.
        reader.reset();
        fs::remove_all(folder);
    }

    std::vector<unsigned char> file(const std::string& name, std::size_t size)
    {
        std::vector<unsigned char> bytes(size);
        // The division shifts the pattern as it goes on, so pieces that are swapped or repeated
        // show up: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 as a byte. With i * 7 alone
        // both would be 0.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
        std::ofstream(folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                              static_cast<std::streamsize>(size));
        return bytes;
    }

    fs::path folder;
    std::unique_ptr<JniAssetReader> reader;
};

TEST_F(JniAssetReaderTest, ReadsAnAssetWholeThroughTheAppsAssetManager)
{
    // Larger than the reader's buffer, so that it is read in pieces.
    const std::vector<unsigned char> written = file("main/bg.png", 300 * 1000 + 17);

    const AssetBytes read = reader->read("main/bg.png", 1024 * 1024);

    EXPECT_EQ(read.data, written);
    EXPECT_EQ(calls.takeAssetsOpened(), "main/bg.png\n");
    EXPECT_FALSE(exceptionLeftPending());
}

TEST_F(JniAssetReaderTest, AnAssetOfTheLimitIsReadAndOneByteMoreIsRefused)
{
    file("main/edge.plist", 5000);

    EXPECT_EQ(reader->read("main/edge.plist", 5000).data->size(), 5000u);
    // The limit itself is allowed: 5000 bytes pass at 5000 and are refused at 4999, with the
    // limit, not the size, in the message.
    const AssetBytes over = reader->read("main/edge.plist", 4999);
    EXPECT_FALSE(over.data);
    EXPECT_EQ(over.problem, engine::assets::tooLarge(4999));
}

TEST_F(JniAssetReaderTest, AMissingAssetIsNotFoundAndLeavesNoException)
{
    const AssetBytes read = reader->read("main/nothing.png", 1024);

    EXPECT_FALSE(read.data);
    EXPECT_EQ(read.problem, "file not found");
    EXPECT_FALSE(exceptionLeftPending());
}

TEST_F(JniAssetReaderTest, AStreamLargerThanTheLimitIsRefusedBeforeAByteIsRead)
{
    const AssetBytes read = reader->read("huge/bg.png", 16 * 1024 * 1024);

    EXPECT_FALSE(read.data);
    EXPECT_EQ(read.problem, engine::assets::tooLarge(16 * 1024 * 1024));
    EXPECT_EQ(calls.takeAssetBytesServed(), 0);
}

TEST_F(JniAssetReaderTest, AStreamThatGivesNoSizeIsReadNoFurtherThanTheLimit)
{
    constexpr std::size_t most = 100 * 1000;
    const AssetBytes read = reader->read("unsized/bg.png", most);

    EXPECT_FALSE(read.data);
    EXPECT_EQ(read.problem, engine::assets::tooLarge(most));
    // Without a size the excess shows only by reading, so one piece of up to 64 KiB past the limit
    // is tolerated: 165536 bytes at most here.
    EXPECT_LE(calls.takeAssetBytesServed(), static_cast<long>(most + 64 * 1024));
}

// The frame has room for only a few references, and the JNI checker
// reports as soon as more are alive in it.
TEST_F(JniAssetReaderTest, ManyReadsLeaveNoLocalReferenceBehind)
{
    file("main/small.png", 100);
    ASSERT_EQ(env->PushLocalFrame(4), JNI_OK);

    // The four names end in different ways, a success, a missing file and two refusals, so 8000
    // reads cover each way out of read().
    for (int i = 0; i < 2000; ++i) {
        for (const char* name : {"main/small.png", "main/nothing.png", "huge/bg.png", "unsized/bg.png"})
            reader->read(name, 1000);
    }

    // Taking the complaint also forgets it, so a failure is reported here and not again in
    // TearDown.
    EXPECT_EQ(takeFirstJvmComplaint(), "");
    env->PopLocalFrame(nullptr);
}

TEST_F(JniAssetReaderTest, AThreadUnknownToTheVirtualMachineReadsNothing)
{
    file("main/bg.png", 100);
    AssetBytes read;

    // The join makes it safe to look at read afterwards. The file does exist, so the empty result
    // comes from the thread and not from a missing asset.
    std::thread([&] { read = reader->read("main/bg.png", 1000); }).join();

    EXPECT_FALSE(read.data);
    EXPECT_EQ(calls.takeAssetsOpened(), "");
}

} // namespace
