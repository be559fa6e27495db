#include "support/EngineTest.h"

#include "engine/Audio.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class AudioTest : public EngineTest {
protected:
    AudioTest()
    {
        assets.sound("sounds/sparkle.wav");
        assets.sound("sounds/star.wav");
        runEmptyScene();
        harness->frames(1);
    }

    std::vector<std::string> traced() const
    {
        std::vector<std::string> ops;
        for (const TraceEvent& event : harness->events()) {
            if (event.event == "sound" || event.event == "music") {
                const auto id = event.number("id");
                ops.push_back(event.event + " " + event.text("op") +
                              (id ? " " + std::to_string(static_cast<int>(*id)) : ""));
            }
        }
        return ops;
    }

    AudioEngine* audio = AudioEngine::getInstance();
};

TEST_F(AudioTest, PausingHoldsEffectsAndMusicUntilResumed)
{
    audio->playBackgroundMusic("sounds/star.wav");
    const unsigned loop = audio->playEffect("sounds/sparkle.wav", true);
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(harness->audio().effectsPaused());
    EXPECT_TRUE(harness->audio().musicPaused());
    EXPECT_TRUE(audio->isLoopPlaying(loop)) << "a paused loop still plays, held";

    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    EXPECT_FALSE(harness->audio().effectsPaused());
    EXPECT_FALSE(harness->audio().musicPaused());
    EXPECT_TRUE(harness->audio().isLooping(loop));
    EXPECT_EQ(traced(), (std::vector<std::string>{"music play", "sound play 1", "sound pauseAll", "music pause",
                                                  "music resume", "sound resumeAll"}));
}

} // namespace
