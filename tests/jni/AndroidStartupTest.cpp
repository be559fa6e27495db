/*
 * Runs the Android start function in the test's virtual machine and checks what it sets up: a log
 * line, the application object and a host that reaches Java. The application and the host bridge
 * are global to the process and outlive a test, so each test takes its host out again at the end.
 * Results are read from the Java call record of the fixture.
 */
#include "AndroidStartup.h"
#include "JniHostTest.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"

#include "engine/Audio.h"
#include "engine/RecordingAudio.h"

#include <memory>

namespace {

using AndroidStartupTest = JniHostTest;

constexpr const char* kStartLine = "D/main: tumbledale_android_app_init\n";

TEST_F(AndroidStartupTest, WritesItsLineCreatesTheOneApplicationAndReachesTheHost)
{
    tumbledale_android_app_init(env);
    engine::Application* application = engine::Application::getInstance();
    tumbledale_android_app_init(env);

    EXPECT_EQ(calls.takeLog(), std::string(kStartLine) + kStartLine);
    EXPECT_NE(dynamic_cast<GameApplication*>(application), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), application) << "no second application";

    host_bridge::host().showExitDialogue();
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showExitDialogue\n");
    host_bridge::install(nullptr);

    // The engine calls this application's hooks as the activity goes to the
    // background and comes back: meanwhile its sound is held.
    auto recording = std::make_unique<engine::RecordingAudio>();
    // The raw pointer is taken before the move leaves recording empty; it is good only until the
    // backend is replaced below.
    engine::RecordingAudio* audio = recording.get();
    engine::AudioEngine::setBackend(std::move(recording));
    application->applicationDidEnterBackground();
    EXPECT_TRUE(audio->effectsPaused());
    EXPECT_TRUE(audio->musicPaused());
    application->applicationWillEnterForeground();
    EXPECT_FALSE(audio->effectsPaused());
    EXPECT_FALSE(audio->musicPaused());
    engine::AudioEngine::setBackend(nullptr);
}

// As when the activity is made again in the same process.
TEST_F(AndroidStartupTest, AStartAfterTheBridgeLostItsHostReachesTheHostAgain)
{
    tumbledale_android_app_init(env);
    host_bridge::install(nullptr);
    // The application already exists here, so this start has to install a host even when it has
    // none to create.
    tumbledale_android_app_init(env);

    host_bridge::host().showExitDialogue();
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showExitDialogue\n");
    host_bridge::install(nullptr);
}

} // namespace
