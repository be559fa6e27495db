#include "JniHostTest.h"
#include "SurfaceContext.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// The Android library as an app loads it: libtumbledale.so, loaded by the
// virtual machine, driven through the native methods of the engine's
// activity by a stand-in activity, drawing in the GL context current on
// its thread, with its assets read through the app's asset manager. The
// test sees what the app would: the host calls, the platform log and the
// surface's pixels.

namespace fs = std::filesystem;

namespace {

constexpr int kSurfaceWidth = 1920;
constexpr int kSurfaceHeight = 1080;

// The title screen after `frames` frames, as the desktop program draws it.
engine::Image desktopShot(int frames)
{
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-android-shot-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << "frames " << frames << "\nshot title.png\n";
    const std::string command = std::string("\"") + TUMBLEDALE_PROGRAM + "\" --headless --script \"" +
                                (folder / "script.txt").string() + "\" --shots \"" + folder.string() + "\" >/dev/null 2>&1";
    engine::Image shot;
    std::string problem;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(folder / "title.png", std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        engine::decodePng(bytes, shot, problem);
    }
    fs::remove_all(folder);
    return shot;
}

// The share of points, on a grid over the canvas, where the two pictures
// differ by more than a little in any channel.
double differingShare(const engine::Image& surface, const engine::Image& shot)
{
    int differing = 0, compared = 0;
    for (int y = 4; y < shot.height; y += 8) {
        for (int x = 4; x < shot.width; x += 8) {
            const int sx = x * surface.width / shot.width, sy = y * surface.height / shot.height;
            const auto* a = &surface.pixels[(static_cast<std::size_t>(sy) * surface.width + sx) * 4];
            const auto* b = &shot.pixels[(static_cast<std::size_t>(y) * shot.width + x) * 4];
            int most = 0;
            for (int channel = 0; channel < 3; ++channel)
                most = std::max(most, std::abs(a[channel] - b[channel]));
            differing += most > 48 ? 1 : 0;
            ++compared;
        }
    }
    return compared ? static_cast<double>(differing) / compared : 1;
}

int count(const std::string& calls, const std::string& method)
{
    const std::string line = "org.tumbledale.game.AppActivity." + method + "\n";
    int found = 0;
    for (std::size_t at = calls.find(line); at != std::string::npos; at = calls.find(line, at + 1))
        ++found;
    return found;
}

class AndroidLibraryTest : public JniHostTest {
protected:
    void SetUp() override
    {
        JniHostTest::SetUp();
        ASSERT_EQ(surface.problem(), "");
        driver = env->FindClass("org/tumbledale/jnitest/ActivityDriver");
        ASSERT_NE(driver, nullptr);
        jstring library = env->NewStringUTF(TUMBLEDALE_ANDROID_LIBRARY);
        call("load", "(Ljava/lang/String;)V", library);
        env->DeleteLocalRef(library);
    }

    void TearDown() override
    {
        call("destroy", "()V");
        env->DeleteLocalRef(driver);
        JniHostTest::TearDown();
    }

    template <typename... Arguments>
    void call(const char* method, const char* signature, Arguments... arguments)
    {
        env->CallStaticVoidMethod(driver, env->GetStaticMethodID(driver, method, signature), arguments...);
        ASSERT_FALSE(exceptionLeftPending()) << method;
    }

    void start(int width, int height)
    {
        jstring assets = env->NewStringUTF(TUMBLEDALE_SOURCE_ASSETS);
        call("start", "(Ljava/lang/String;II)V", assets, width, height);
        env->DeleteLocalRef(assets);
    }
    void frames(int count) { call("frames", "(I)V", count); }
    void tap(float x, float y, int id = 0) { call("tap", "(IFF)V", id, x, y); }

    jclass driver = nullptr;
    SurfaceContext surface{kSurfaceWidth, kSurfaceHeight};
};

TEST_F(AndroidLibraryTest, TheTitleScreenIsDrawnOnTheActivitysSurfaceAsOnTheDesktop)
{
    start(kSurfaceWidth, kSurfaceHeight);
    frames(61);

    const engine::Image drawn = surface.read();
    const engine::Image desktop = desktopShot(60);

    ASSERT_EQ(desktop.width, 960);
    // Stretched to 16:9 and sampled again, outlines and edges differ a little.
    EXPECT_LT(differingShare(drawn, desktop), 0.06);
    engine::Image black = drawn;
    std::fill(black.pixels.begin(), black.pixels.end(), 0);
    EXPECT_GT(differingShare(black, desktop), 0.9) << "a black frame would not pass";
}

// The engine takes touches 0 to 9; a phone may give a pointer a larger id.
TEST_F(AndroidLibraryTest, PointersOfIdsTheGameDoesNotTakeAreLeftOut)
{
    start(kSurfaceWidth, kSurfaceHeight);
    frames(2);
    calls.takeCalls();

    tap(696, 170, 12);
    EXPECT_EQ(calls.takeCalls(), "");
    tap(696, 170, 9);
    EXPECT_EQ(calls.takeCalls().rfind("org.tumbledale.game.AppActivity.requestNewInterstitial\n", 0), 0u);
}

TEST_F(AndroidLibraryTest, LaunchFramesATapThatStartsTheGameTheBackKeyAPauseAndAResume)
{
    start(kSurfaceWidth, kSurfaceHeight);
    const std::string started = calls.takeLog();
    EXPECT_EQ(started.rfind("D/main: tumbledale_android_app_init\n", 0), 0u) << started;
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showAddBanner\n") << "the title screen";
    EXPECT_NE(calls.takeAssetsOpened().find("main/bg.packed\n"), std::string::npos);

    frames(60);
    call("back", "()V");
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showExitDialogue\n");

    // Play, on a 16:9 surface over which the canvas is stretched.
    tap(696, 170);
    const std::string loading = calls.takeCalls();
    EXPECT_EQ(loading.rfind("org.tumbledale.game.AppActivity.requestNewInterstitial\n", 0), 0u) << loading;
    frames(60);
    const int ticksBefore = count(calls.takeCalls(), "showAdmobInterstitial");
    EXPECT_NEAR(ticksBefore, 100, 1) << "the loading screen asks every 0.01 s";

    // Paused: frames asked for meanwhile play nothing, and the time away is
    // not made up after.
    call("pause", "()V");
    frames(30);
    call("away", "(D)V", 20.0);
    EXPECT_EQ(calls.takeCalls(), "");
    call("resume", "()V");
    frames(61);
    const std::string resumed = calls.takeCalls();
    EXPECT_NEAR(count(resumed, "showAdmobInterstitial"), ticksBefore, 1);
    EXPECT_EQ(count(resumed, "showAddBanner"), 0) << "the countdown went on where it stood";

    calls.answerInterstitialClosed(true);
    frames(60);
    EXPECT_EQ(count(calls.takeCalls(), "showAddBanner"), 1) << "the map, after the advertisement";
    EXPECT_EQ(calls.takeLog().find("cannot"), std::string::npos);
}

} // namespace
