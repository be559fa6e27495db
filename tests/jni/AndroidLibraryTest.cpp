#include "JniHostTest.h"

#include <algorithm>
#include <string>

// The Android library as an app loads it: libtumbledale.so, loaded by the
// virtual machine, driven through the native methods of the engine's
// activity by a stand-in activity, with its assets read through the app's
// asset manager. Nothing of the engine is linked into this test: all it
// sees is what the app would, the host calls and the platform log.

namespace {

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
    void tap(float x, float y) { call("tap", "(IFF)V", 0, x, y); }

    jclass driver = nullptr;
};

TEST_F(AndroidLibraryTest, LaunchFramesATapThatStartsTheGameTheBackKeyAPauseAndAResume)
{
    start(1920, 1080);
    const std::string started = calls.takeLog();
    EXPECT_EQ(started.rfind("D/main: tumbledale_android_app_init\n", 0), 0u) << started;
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showAddBanner\n") << "the title screen";
    EXPECT_NE(calls.takeAssetsOpened().find("main/bg.png\n"), std::string::npos);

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
