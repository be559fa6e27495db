#include "support/TempAssets.h"

#include "engine/MixerAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

using namespace engine;

namespace {

// The real mixer on SDL's dummy audio driver, which plays in real time into
// nothing: what is playing and what is paused can be asked of the mixer.
class MixerAudioTest : public ::testing::Test {
protected:
    MixerAudioTest()
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets.sound("blip.wav", 20);
        assets.sound("long.wav", 10'000);
        std::string problem;
        mixer = MixerAudio::open(problem);
        if (!mixer) {
            ADD_FAILURE() << "no mixer on the dummy driver: " << problem;
        }
    }

    std::string file(const char* name) const { return (std::filesystem::path(assets.root()) / name).string(); }

    // Waits, at most a few seconds, for what the mixer does on its own thread.
    static bool becomes(const std::function<bool()>& condition)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    testing_support::TempAssets assets;
    std::unique_ptr<MixerAudio> mixer;
};

// A short effect ends by itself, and the mixer gives its channel to the next
// effect: stopping the first id then must not cut the second off.
TEST_F(MixerAudioTest, AStoppedIdNeverCutsOffALaterEffectOnItsChannel)
{
    ASSERT_TRUE(mixer);
    mixer->playEffect(1, file("blip.wav"), false, 1, 0, 1);
    ASSERT_EQ(Mix_Playing(-1), 1);
    ASSERT_TRUE(becomes([] { return Mix_Playing(-1) == 0; })) << "the blip ends on its own";

    mixer->playEffect(2, file("long.wav"), false, 1, 0, 1);
    ASSERT_EQ(Mix_Playing(-1), 1);
    ASSERT_EQ(Mix_Playing(0), 1) << "the first free channel again";
    mixer->stopEffect(1);
    EXPECT_EQ(Mix_Playing(-1), 1) << "the second effect plays on";

    mixer->stopEffect(2);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(MixerAudioTest, EachIdStopsItsOwnEffectAmongOthers)
{
    ASSERT_TRUE(mixer);
    for (unsigned id = 1; id <= 3; ++id) {
        mixer->playEffect(id, file("long.wav"), id == 2, 1, 0, 1);
    }
    ASSERT_EQ(Mix_Playing(-1), 3);
    mixer->stopEffect(2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Playing(1), 0) << "the second id's channel";
    mixer->stopEffect(2);
    EXPECT_EQ(Mix_Playing(-1), 2) << "stopped twice, nothing more";
    mixer->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// What is started while the sound is paused waits with the rest, and all of
// it goes on together.
TEST_F(MixerAudioTest, PausedEffectsAndMusicHoldAndWhatStartsMeanwhileWaitsWithThem)
{
    ASSERT_TRUE(mixer);
    mixer->playMusic(file("long.wav"), true);
    mixer->playEffect(1, file("long.wav"), true, 1, 0, 1);
    mixer->pauseEffects();
    mixer->pauseMusic();
    EXPECT_EQ(Mix_Paused(-1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);

    mixer->playEffect(2, file("blip.wav"), false, 1, 0, 1);
    mixer->playMusic(file("long.wav"), true);
    EXPECT_EQ(Mix_Paused(-1), 2);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Mix_Playing(-1), 2) << "a paused blip does not play to its end";

    mixer->resumeMusic();
    mixer->resumeEffects();
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_TRUE(becomes([] { return Mix_Playing(-1) == 1; })) << "the blip plays, and ends";
}

} // namespace
