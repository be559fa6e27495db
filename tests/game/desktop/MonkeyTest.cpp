#include "desktop/HeadlessGame.h"
#include "desktop/Monkey.h"
#include "story/Story.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using engine::headless::Harness;

Harness::Options gameOptions(std::ostream* trace)
{
    Harness::Options options;
    options.assetRoot = TUMBLEDALE_SOURCE_DIR "/assets";
    options.traceOut = trace;
    options.keepEvents = false;
    return options;
}

struct MonkeyRun {
    std::string script;
    std::string trace;
    Monkey::Outcome outcome;
};

MonkeyRun playMonkey(std::uint32_t seed, std::int64_t events, std::vector<std::string> scenes = {})
{
    MonkeyRun run;
    std::ostringstream script, trace;
    {
        HeadlessGame game(gameOptions(&trace));
        Monkey::Settings settings;
        settings.seed = seed;
        settings.events = events;
        settings.scenes = std::move(scenes);
        run.outcome = Monkey(game, settings).play(script);
    }
    run.script = script.str();
    run.trace = trace.str();
    return run;
}

std::string contentsOf(const fs::path& file)
{
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// Runs the real program headless, each run in a process of its own as a
// replay would be; what it wrote to standard output.
std::string runProgram(const std::string& arguments)
{
    const fs::path output = fs::temp_directory_path() / ("tumbledale-monkey-out-" + std::to_string(::getpid()));
    const std::string command = std::string(TUMBLEDALE_PROGRAM) + " --headless --assets " TUMBLEDALE_SOURCE_DIR
                                "/assets " + arguments + " >" + output.string();
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string said = contentsOf(output);
    fs::remove(output);
    return said;
}

class MonkeyProgram : public ::testing::Test {
protected:
    ~MonkeyProgram() override { fs::remove_all(folder); }
    // The monkey's script and trace for this seed.
    std::pair<std::string, std::string> monkey(int seed, const std::string& name)
    {
        const fs::path script = folder / (name + ".txt"), trace = folder / (name + ".jsonl");
        summary = runProgram("--monkey " + std::to_string(seed) + " --events 1500 --record " + script.string() +
                             " --trace " + trace.string());
        return {contentsOf(script), contentsOf(trace)};
    }

    const fs::path folder = [] {
        const fs::path made = fs::temp_directory_path() / ("tumbledale-monkey-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made;
    }();
    std::string summary;
};

TEST_F(MonkeyProgram, TheScriptItWritesReplaysToTheSameTrace)
{
    const auto [script, trace] = monkey(7, "first");
    EXPECT_EQ(summary.rfind("monkey 7: 1500 events in ", 0), 0u) << summary;
    EXPECT_NE(summary.find(" levels finished, "), std::string::npos) << summary;
    EXPECT_NE(summary.find("replay with --script " + (folder / "first.txt").string()), std::string::npos);

    runProgram("--script " + (folder / "first.txt").string() + " --trace " + (folder / "again.jsonl").string());
    // The same but for the monkey's summary, the last line of its trace.
    const std::size_t last = trace.rfind("{\"frame\"");
    EXPECT_NE(trace.find("\"event\": \"monkey\", \"seed\": 7, \"events\": 1500, \"frames\": ", last), std::string::npos)
        << trace.substr(last);
    EXPECT_EQ(contentsOf(folder / "again.jsonl"), trace.substr(0, last));
}

TEST_F(MonkeyProgram, TheSameSeedPlaysTheSameScriptAndAnotherSeedAnother)
{
    const auto first = monkey(11, "first"), again = monkey(11, "again"), other = monkey(12, "other");
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, other.first);
}

TEST(Monkey, PlaysEveryKindOfInput)
{
    const MonkeyRun run = playMonkey(3, 3000);
    for (const char* command : {"\ntap ", "\ndrag ", "\ndown 1 ", "\nmove 2 ", "\nup ", "\ncancel ", "\nkey back\n",
                                "\nkey menu\n", "\nbackground\n", "\nforeground\n", "\nhost ", " -1000000000.0",
                                "\nframes "}) {
        EXPECT_NE(run.script.find(command), std::string::npos) << command;
    }
    // Moves and lifts of fingers it never put down.
    EXPECT_TRUE(run.script.find("\nmove 7 ") != std::string::npos || run.script.find("\nup 8 ") != std::string::npos);
}

TEST(Monkey, StartsOnlyInTheScenesItIsGiven)
{
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        const MonkeyRun run = playMonkey(seed, 1, {"SpaScene", "FireScene"});
        const bool spa = run.script.find("\nstart SpaScene\n") != std::string::npos;
        const bool fire = run.script.find("\nstart FireScene\n") != std::string::npos;
        EXPECT_TRUE(spa != fire) << run.script;
    }
}

TEST(Monkey, CountsALevelWhoseNextButtonShows)
{
    // The dress-up is done once each of its four buttons has been tapped:
    // a long enough monkey gets there.
    const MonkeyRun run = playMonkey(1, 4000, {"DressupScene"});
    EXPECT_TRUE(run.outcome.scenesReached.contains("DressupScene"));
    EXPECT_GE(run.outcome.levelsFinished, 1) << run.trace.substr(0, 2000);
}

// A game that gets stuck, made so on purpose: the host's commands, which the
// monkey plays now and then, freeze the director or stop the frame loop in
// the foreground. The monkey stops there and says why.
struct StuckGame {
    const char* name;
    void (*freeze)();
    const char* fault;
};

void PrintTo(const StuckGame& stuck, std::ostream* out) { *out << stuck.name; }

class AStuckGame : public ::testing::TestWithParam<StuckGame> {};

TEST_P(AStuckGame, StopsTheMonkeyWithItsFault)
{
    std::ostringstream script;
    Monkey::Outcome outcome;
    {
        HeadlessGame game(gameOptions(nullptr));
        game.runner().addCommand("host", [](const std::vector<std::string>&) { GetParam().freeze(); });
        Monkey::Settings settings;
        settings.seed = 4;
        settings.events = 5000;
        settings.scenes = {"SpaScene"};
        outcome = Monkey(game, settings).play(script);
    }
    EXPECT_LT(outcome.events, 5000);
    EXPECT_NE(outcome.fault.find(GetParam().fault), std::string::npos) << outcome.fault;
    // It stopped at the first wait after the host's command.
    const std::string played = script.str();
    const std::size_t host = played.rfind("\nhost ");
    ASSERT_NE(host, std::string::npos);
    EXPECT_EQ(played.find("\nframes ", host), played.find('\n', host + 1)) << played.substr(host);
    EXPECT_EQ(std::count(played.begin() + static_cast<long>(host) + 1, played.end(), '\n'), 2) << played.substr(host);
}

void pauseTheDirector() { engine::Director::getInstance()->pause(); }
void stopTheFrameLoop() { engine::Director::getInstance()->stopAnimation(); }

INSTANTIATE_TEST_SUITE_P(Monkey, AStuckGame,
                         ::testing::Values(StuckGame{"Paused", &pauseTheDirector, "the director stays paused in "},
                                           StuckGame{"FrameLoopStopped", &stopTheFrameLoop, " frames of progress of "}),
                         [](const ::testing::TestParamInfo<StuckGame>& info) { return std::string(info.param.name); });

// How long the monkey plays in each scene: some 25 seconds under the
// sanitizers, or as long as TUMBLEDALE_MONKEY_EVENTS says.
std::int64_t eventsInEachScene()
{
    const char* events = std::getenv("TUMBLEDALE_MONKEY_EVENTS");
    return events && std::atoll(events) > 0 ? std::atoll(events) : 25'000;
}

// Every scene of the registry, so that each new level joins by itself:
// seeded random input from its start holds, with no picture, sheet,
// particle file or sound missing on the way.
class EveryScene : public ::testing::TestWithParam<std::string> {};

TEST_P(EveryScene, HoldsUnderTheMonkey)
{
    const std::int64_t events = eventsInEachScene();
    const std::vector<std::string> scenes = schoolTrip().names();
    // A seed of each scene's own, so that each sees its own mix of input.
    const auto seed = static_cast<std::uint32_t>(2026 + (std::find(scenes.begin(), scenes.end(), GetParam()) - scenes.begin()));
    const MonkeyRun run = playMonkey(seed, events, {GetParam()});
    EXPECT_EQ(run.outcome.events, events);
    EXPECT_EQ(run.outcome.fault, "");
    EXPECT_TRUE(run.outcome.scenesReached.contains(GetParam()));
    EXPECT_EQ(run.trace.find("\"event\": \"asset\""), std::string::npos)
        << run.trace.substr(run.trace.find("\"event\": \"asset\""), 300);
    std::cout << "monkey from " << GetParam() << ": " << run.outcome.events << " events, " << run.outcome.frames
              << " frames, " << run.outcome.levelsFinished << " levels finished, "
              << run.outcome.scenesReached.size() << " scenes reached\n";
}

INSTANTIATE_TEST_SUITE_P(Monkey, EveryScene, ::testing::ValuesIn(schoolTrip().names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
