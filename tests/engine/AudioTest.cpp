/*
 * Checks what AudioEngine passes on to the audio backend, next to what it writes to the trace. A
 * test starts and stops sounds through the engine, then compares heard(), the backend's calls,
 * with traced(), the events. The two differ on purpose: equal starts within one frame each get an
 * id and a trace line, but the backend plays them once. Frames therefore matter as much as calls,
 * and the expected ids count from 1 within each test.
 */
#include "support/EngineTest.h"

#include "engine/Audio.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

class AudioTest : public EngineTest {
protected:
    // The files exist before any test plays them, and one frame has passed, so the test body
    // begins in a frame without earlier sounds.
    AudioTest()
    {
        assets.sound("sounds/sparkle.wav");
        assets.sound("sounds/star.wav");
        runEmptyScene();
        harness->frames(1);
    }

    // What the backend was asked to do from its `from`th call on: "play 1", "stop 1".
    std::vector<std::string> heard(std::size_t from = 0) const
    {
        std::vector<std::string> calls;
        const auto& all = harness->audio().calls();
        for (std::size_t i = from; i < all.size(); ++i) {
            // An id of 0 is left out, so a call that concerns no single effect is its bare op.
            calls.push_back(all[i].op + (all[i].id ? " " + std::to_string(all[i].id) : ""));
        }
        return calls;
    }

    std::vector<std::string> traced() const
    {
        std::vector<std::string> ops;
        for (const TraceEvent& event : harness->events()) {
            if (event.event == "sound" || event.event == "music") {
                // The id is optional, as music events carry none. It is cast to int because
                // to_string would write a floating 1 as "1.000000".
                const auto id = event.number("id");
                ops.push_back(event.event + " " + event.text("op") +
                              (id ? " " + std::to_string(static_cast<int>(*id)) : ""));
            }
        }
        return ops;
    }

    // Set before the constructor body runs, and after the EngineTest base is built.
    AudioEngine* audio = AudioEngine::getInstance();
};

// One way to start sparkle.wav a second time. Apart from the two rows that repeat it unchanged,
// each row differs from the first start in a single value, so a failure names the value that was
// ignored.
struct SecondStart {
    const char* name;
    const char* path;
    bool loop;
    float pitch;
    float pan;
    float gain;
    int framesBetween;
    bool heardTwice;
};

// Found by GoogleTest through overload lookup, so a failure prints the row's name and not its raw
// bytes.
void PrintTo(const SecondStart& c, std::ostream* out) { *out << c.name; }

class SecondStartTest : public AudioTest, public ::testing::WithParamInterface<SecondStart> {};

TEST_P(SecondStartTest, IsHeardAgainOnlyWhenSomethingDiffers)
{
    const SecondStart& c = GetParam();
    const unsigned first = audio->playEffect("sounds/sparkle.wav");
    // With 0 frames both starts fall in the same frame, the only case in which they may be merged.
    harness->frames(c.framesBetween);
    const unsigned second = audio->playEffect(c.path, c.loop, c.pitch, c.pan, c.gain);

    EXPECT_EQ(second, first + 1) << "each start has its own id";
    EXPECT_EQ(traced(), (std::vector<std::string>{"sound play 1", "sound play 2"})) << "the trace shows both";
    const std::vector<std::string> twice{"play 1", "play 2"};
    const std::vector<std::string> once{"play 1"};
    EXPECT_EQ(heard(), c.heardTwice ? twice : once);
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    AudioTest, SecondStartTest,
    ::testing::Values(SecondStart{"theSameInTheSameFrame", "sounds/sparkle.wav", false, 1, 0, 1, 0, false},
                      SecondStart{"theSameInTheNextFrame", "sounds/sparkle.wav", false, 1, 0, 1, 1, true},
                      SecondStart{"anotherFile", "sounds/star.wav", false, 1, 0, 1, 0, true},
                      SecondStart{"looping", "sounds/sparkle.wav", true, 1, 0, 1, 0, true},
                      SecondStart{"anotherPitch", "sounds/sparkle.wav", false, 1.5f, 0, 1, 0, true},
                      SecondStart{"anotherPan", "sounds/sparkle.wav", false, 1, -1, 1, 0, true},
                      SecondStart{"anotherGain", "sounds/sparkle.wav", false, 1, 0, 0.5f, 0, true}),
    [](const ::testing::TestParamInfo<SecondStart>& info) { return info.param.name; });

TEST_F(AudioTest, ThreeStartsInAFrameAreOneSound)
{
    for (int i = 0; i < 3; ++i) {
        audio->playEffect("sounds/sparkle.wav");
    }
    audio->playEffect("sounds/star.wav");
    audio->playEffect("sounds/star.wav");
    // The merged starts use up ids all the same: sparkle.wav takes 1 to 3 and star.wav 4 and 5,
    // and only the first of each group reaches the backend.
    EXPECT_EQ(heard(), (std::vector<std::string>{"play 1", "play 4"}));
}

// A loop started twice in a frame is one sound, and whichever id the game
// kept stops it; the other id no longer plays either.
TEST_F(AudioTest, EitherIdOfASharedSoundStopsIt)
{
    for (const bool byTheSecond : {false, true}) {
        SCOPED_TRACE(byTheSecond ? "stopped by the second id" : "stopped by the first id");
        // The backend's list grows over both rounds, so each round reads only from where it began.
        const std::size_t from = harness->audio().calls().size();
        const unsigned first = audio->playEffect("sounds/sparkle.wav", true);
        const unsigned second = audio->playEffect("sounds/sparkle.wav", true);
        EXPECT_TRUE(audio->isLoopPlaying(first));
        EXPECT_TRUE(audio->isLoopPlaying(second));
        // The two ids must stay tied together long after the frame that merged them.
        harness->frames(10);

        audio->stopEffect(byTheSecond ? second : first);
        // The backend knows only the first id, so a stop by the second has to arrive there as a
        // stop of the first.
        EXPECT_EQ(heard(from),
                  (std::vector<std::string>{"play " + std::to_string(first), "stop " + std::to_string(first)}));
        EXPECT_FALSE(audio->isLoopPlaying(first));
        EXPECT_FALSE(audio->isLoopPlaying(second, "sounds/sparkle.wav"));
        EXPECT_EQ(harness->audio().loopingCount(), 0u);
        harness->frames(1);
    }
}

// A level that restarts its loop on every finger move stops it and starts
// it again, twice in a frame when two moves come in one.
TEST_F(AudioTest, AnEffectStoppedAndStartedAgainInItsFrameIsHeardAgain)
{
    const unsigned first = audio->playEffect("sounds/sparkle.wav", true);
    audio->stopEffect(first);
    const unsigned second = audio->playEffect("sounds/sparkle.wav", true);
    // The stop in between ends the sharing, although both starts are equal and in one frame.
    // Otherwise the second id would belong to a sound that has already stopped.
    EXPECT_EQ(heard(), (std::vector<std::string>{"play 1", "stop 1", "play 2"}));
    EXPECT_TRUE(harness->audio().isLooping(second));
    EXPECT_TRUE(audio->isLoopPlaying(second));

    audio->stopAllEffects();
    audio->playEffect("sounds/sparkle.wav", true);
    EXPECT_EQ(heard().back(), "play 3") << "nothing is shared across a stop of everything";
}

TEST_F(AudioTest, PausingHoldsEffectsAndMusicUntilResumed)
{
    audio->playBackgroundMusic("sounds/star.wav");
    const unsigned loop = audio->playEffect("sounds/sparkle.wav", true);
    audio->pauseAllEffects();
    audio->pauseBackgroundMusic();
    EXPECT_TRUE(harness->audio().effectsPaused());
    EXPECT_TRUE(harness->audio().musicPaused());
    // A level that asks whether its loop still runs must not start another one during a pause.
    EXPECT_TRUE(audio->isLoopPlaying(loop)) << "a paused loop still plays, held";

    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    EXPECT_FALSE(harness->audio().effectsPaused());
    EXPECT_FALSE(harness->audio().musicPaused());
    EXPECT_TRUE(harness->audio().isLooping(loop));
    // The trace keeps the order of the calls across music and effects; the pauses and resumes act
    // on everything and so have no id.
    EXPECT_EQ(traced(), (std::vector<std::string>{"music play", "sound play 1", "sound pauseAll", "music pause",
                                                  "music resume", "sound resumeAll"}));
}

} // namespace
