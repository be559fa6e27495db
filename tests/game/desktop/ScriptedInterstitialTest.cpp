/*
 * Plays script lines into a headless game on its loading screen and reads the outcome back from
 * the recorded trace events. The loading screen asks the host for the advertisement on each of its
 * ticks, and the script sets at which call it shows and when it is closed. Showing it stops the
 * director's animation, and closing it starts it again, after which the next call is answered with
 * true and the scene changes. The scene that follows depends on a static number, set before the
 * loading screen starts.
 */
#include "desktop/HeadlessGame.h"
#include "menus/LoadingScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TraceEvent;
using engine::headless::Harness;
using engine::headless::ScriptError;

// The headless game with the scripted host, played line by line.
class ScriptedInterstitial : public ::testing::Test {
protected:
    ScriptedInterstitial() : game(options()) {}
    // The number is static and outlives the fixture, so it is put back for the tests that follow
    // in this process.
    ~ScriptedInterstitial() override { LoadingScene::sceneNum = 1; }

    // Static, because the constructor calls it before the game member exists.
    static Harness::Options options()
    {
        Harness::Options options;
        options.assetRoot = TUMBLEDALE_SOURCE_DIR "/assets";
        return options;
    }
    void play(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            game.runner().play(line);
        }
    }
    // Gives all such events since the game was made, not just those since the last line played.
    std::vector<TraceEvent> named(const std::string& event) { return game.harness().eventsNamed(event); }
    int calls(const std::string& method)
    {
        int count = 0;
        for (const TraceEvent& e : named("host")) {
            count += e.text("call") == method;
        }
        return count;
    }
    std::vector<std::string> directorOps()
    {
        std::vector<std::string> ops;
        for (const TraceEvent& e : named("director")) {
            ops.push_back(e.text("op"));
        }
        return ops;
    }
    std::vector<std::string> scenesRun()
    {
        std::vector<std::string> scenes;
        for (const TraceEvent& e : named("running")) {
            scenes.push_back(e.text("scene"));
        }
        return scenes;
    }

    HeadlessGame game;
};

// The answers the loading screen had, in order.
std::vector<bool> answers(const std::vector<TraceEvent>& hostCalls)
{
    std::vector<bool> closed;
    for (const TraceEvent& e : hostCalls) {
        // A host call traced without a result is passed over; one whose result is not a bool would
        // make std::get throw.
        if (const engine::JsonValue* result = e.field("result")) {
            closed.push_back(std::get<bool>(*result));
        }
    }
    return closed;
}

// The loading screen before the sing-along: under the advertisement
// nothing of it runs, however long the advertisement stays; once it is
// closed the loading screen leaves on its next tick.
TEST_F(ScriptedInterstitial, StopsTheGameUnderItUntilItIsClosed)
{
    LoadingScene::sceneNum = 3;
    // The loading screen ticks every 0.01 s: 30 frames are 50 ticks, still short of the 60th call,
    // which comes at 0.6 s, in frame 36.
    play({"start LoadingScene", "host interstitial-shown-at 60", "frames 30"});
    EXPECT_TRUE(directorOps().empty()) << "not shown yet";
    play({"frames 30"});
    ASSERT_EQ(directorOps(), std::vector<std::string>{"stopAnimation"});
    const std::int64_t shownAt = named("director").front().frame;
    EXPECT_EQ(shownAt, 36) << "the frame of the 60th tick";
    const int asked = calls("showAdmobInterstitial");
    // A frame of 1/60 s holds at most two ticks, so one more call can follow the 60th before the
    // frame ends.
    EXPECT_LE(asked, 61) << "at most the rest of the frame it showed in";

    // Longer than the 12 s countdown, which would have left the loading screen had it been
    // running.
    play({"seconds 20"});
    EXPECT_EQ(game.harness().director().getFrame(), shownAt);
    EXPECT_EQ(calls("showAdmobInterstitial"), asked);
    EXPECT_EQ(scenesRun(), std::vector<std::string>{"LoadingScene"});
    // Under it every sound is held, and nothing starts.
    std::vector<std::string> soundOps;
    for (const TraceEvent& e : named("sound")) {
        soundOps.push_back(e.text("op"));
    }
    EXPECT_EQ(soundOps, std::vector<std::string>{"pauseAll"});

    // The director starts again within the command itself, before another frame is played.
    play({"host interstitial-close"});
    EXPECT_EQ(directorOps(), (std::vector<std::string>{"stopAnimation", "startAnimation"}));
    play({"frames 1"});
    // The first replacement is the script's own start of the loading screen.
    const std::vector<TraceEvent> replaced = named("replace");
    ASSERT_EQ(replaced.size(), 2u);
    EXPECT_EQ(replaced.back().text("scene"), "MusicScene");
    EXPECT_EQ(replaced.back().frame, shownAt + 1);
    EXPECT_EQ(calls("showAdmobInterstitial"), asked + 1) << "one tick";
    EXPECT_EQ(answers(named("host")).back(), true);
    play({"frames 1"});
    EXPECT_EQ(scenesRun().back(), "MusicScene");
}

// Closing what does not show changes nothing; it shows once, at its call.
TEST_F(ScriptedInterstitial, ShowsOnceAtItsCallAndOnlyThatIsClosed)
{
    LoadingScene::sceneNum = 1;
    // Two seconds are exactly 200 ticks, so the last call is the one that shows it, and that call
    // still answers false. The early close is not remembered either.
    play({"start LoadingScene", "host interstitial-close", "host interstitial-shown-at 200", "seconds 2"});
    EXPECT_EQ(directorOps(), std::vector<std::string>{"stopAnimation"});
    EXPECT_EQ(calls("showAdmobInterstitial"), 200);
    EXPECT_EQ(answers(named("host")), std::vector<bool>(200, false));

    // The second close finds nothing showing, so only one startAnimation is recorded.
    play({"host interstitial-close", "host interstitial-close", "seconds 2"});
    EXPECT_EQ(directorOps(), (std::vector<std::string>{"stopAnimation", "startAnimation"}));
    EXPECT_EQ(answers(named("host")).back(), true);
    EXPECT_EQ(scenesRun().back(), "SelectionScene");
}

TEST_F(ScriptedInterstitial, AHostWithoutTheMethodNeverShowsIt)
{
    LoadingScene::sceneNum = 1;
    // The missing method wins over the later request to show at the first call, and 13 s outlast
    // the 12 s countdown.
    play({"start LoadingScene", "host missing showAdmobInterstitial", "host interstitial-shown-at 1", "seconds 13"});
    EXPECT_TRUE(directorOps().empty());
    EXPECT_EQ(scenesRun().back(), "SelectionScene") << "the countdown ran out";
}

TEST_F(ScriptedInterstitial, MistakesInTheCommandAreScriptErrors)
{
    play({"start LoadingScene"});
    // Calls are counted from 1, so 0 is refused, as are a missing number, a number with letters
    // after it and a word too many.
    for (const char* line : {"host interstitial-shown-at 0", "host interstitial-shown-at", "host interstitial-close now",
                             "host interstitial-shown-at 3x"}) {
        EXPECT_THROW(game.runner().play(line), ScriptError) << line;
    }
}

} // namespace
