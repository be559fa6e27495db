#include "AndroidStartup.h"
#include "JniHostTest.h"

#include "shell/GameApplication.h"
#include "shell/HostBridge.h"

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/RecordingAudio.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Lines : engine::LogSink {
    std::vector<std::string> written;
    void write(const std::string& line) override { written.push_back(line); }
};

using AndroidStartupTest = JniHostTest;

TEST_F(AndroidStartupTest, WritesItsLineCreatesTheOneApplicationAndReachesTheHost)
{
    Lines log;
    engine::setLogSink(&log);
    tumbledale_android_app_init(env);
    engine::Application* application = engine::Application::getInstance();
    tumbledale_android_app_init(env);
    engine::setLogSink(nullptr);

    ASSERT_EQ(log.written.size(), 2u);
    EXPECT_EQ(log.written[0].rfind("D/main: ", 0), 0u);
    EXPECT_NE(dynamic_cast<GameApplication*>(application), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), application) << "no second application";

    host_bridge::host().showExitDialogue();
    EXPECT_EQ(calls.takeCalls(), "org.tumbledale.game.AppActivity.showExitDialogue\n");
    host_bridge::install(nullptr);

    // The engine calls this application's hooks as the activity goes to the
    // background and comes back: meanwhile its sound is held.
    auto recording = std::make_unique<engine::RecordingAudio>();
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

} // namespace
