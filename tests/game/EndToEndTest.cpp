#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Played {
    int exitCode = -1;
    std::vector<std::string> trace;
    std::string errors;
};

// Runs the real program headless on a script; its trace and what it said.
Played play(const std::string& script, const std::string& extra = "")
{
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-e2e-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << script;
    const std::string command = std::string(TUMBLEDALE_PROGRAM) + " --headless --script " +
                                (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string() +
                                " --shots " + folder.string() + " " + extra + " 2>" + (folder / "errors.txt").string();
    Played run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream trace(folder / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        run.trace.push_back(line);
    }
    std::stringstream errors;
    errors << std::ifstream(folder / "errors.txt").rdbuf();
    run.errors = errors.str();
    fs::remove_all(folder);
    return run;
}

bool contains(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(EndToEnd, FromTheTitleThroughTheLoadingScreenToTheMap)
{
    const Played run = play("frames 120\n"
                         "tap 696 170\n"
                         "host interstitial-closed-at 300\n"
                         "seconds 4\n"
                         "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.trace.front(), R"({"frame": 0, "event": "host", "call": "showAddBanner"})");
    EXPECT_TRUE(contains(run.trace, R"({"frame": 0, "event": "running", "scene": "MainScene"})"));
    EXPECT_TRUE(contains(run.trace, R"({"frame": 120, "event": "replace", "scene": "LoadingScene", "transition": "none", "seconds": 0})"));
    EXPECT_TRUE(contains(run.trace, R"({"frame": 121, "event": "running", "scene": "LoadingScene"})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "host", "call": "isInterstialClosed", "result": true})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "running", "scene": "SelectionScene"})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "node", "depth": 2, "type": "Sprite", "image": "selection scene/level numbers/13.png")"));
    EXPECT_FALSE(contains(run.trace, R"("event": "asset")"));
}

TEST(EndToEnd, AScriptMistakeNamesItsLineAndFails)
{
    const Played run = play("frames 1\n\nhost missing openGate\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find("script line 3: \"openGate\" is not a host method"), std::string::npos) << run.errors;
}

TEST(EndToEnd, StartNamesTheFirstScene)
{
    const Played run = play("start SelectionScene\nframes 2\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(contains(run.trace, R"({"frame": 0, "event": "running", "scene": "SelectionScene"})"));
    EXPECT_FALSE(contains(run.trace, "MainScene"));
    EXPECT_EQ(play("start NoSuchScene\n").exitCode, 1);
}

// What the program says, and how it ends, when run with these arguments
// and no display.
Played runWithoutDisplay(const std::string& arguments)
{
    const fs::path errors = fs::temp_directory_path() / ("tumbledale-e2e-errors-" + std::to_string(::getpid()));
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(TUMBLEDALE_PROGRAM) + " " + arguments + " 2>" + errors.string();
    Played run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    run.errors = text.str();
    fs::remove(errors);
    return run;
}

TEST(EndToEnd, AnAssetsFolderWithoutTheGameIsRefusedWithOneLine)
{
    const fs::path empty = fs::temp_directory_path() / ("tumbledale-e2e-empty-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    const fs::path script = empty / "script.txt";
    for (const fs::path& folder : {empty / "missing", fs::path(TUMBLEDALE_PROGRAM), empty}) {
        for (const std::string& mode : {"--headless --script " + script.string(), std::string()}) {
            std::ofstream(script) << "frames 1\n";
            const Played run = runWithoutDisplay(mode + " --assets " + folder.string());
            SCOPED_TRACE(folder.string() + " " + mode);
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.errors.find("the assets folder \"" + folder.string() + "\" cannot be used"), std::string::npos)
                << run.errors;
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        }
    }
    fs::remove_all(empty);
}

// The one script that shows the game is whole: every level reached by the
// next of the one before it, each finished by its own moves.
TEST(EndToEnd, TheWholeStoryPlaysFromTheTitleThroughEveryLevelAndBackToTheTitle)
{
    std::stringstream script;
    script << std::ifstream(fs::path(TUMBLEDALE_SOURCE_DIR) / "tests" / "scripts" / "whole-story.txt").rdbuf();
    const Played run = play(script.str());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> scenes;
    const std::string running = R"("event": "running", "scene": ")";
    for (const std::string& line : run.trace) {
        const std::size_t at = line.find(running);
        if (at != std::string::npos) {
            const std::size_t name = at + running.size();
            scenes.push_back(line.substr(name, line.find('"', name) - name));
        }
    }
    const std::vector<std::string> story = {
        "MainScene",    "LoadingScene", "SelectionScene", "SpaScene",     "IroningScene",   "DressupScene",
        "BreakFastScene", "CarWashScene", "GoingForTrip", "RoadScene",    "MusicScene",     "CampScene",
        "FireScene",    "LoadingScene", "FishScene",      "FruitScene",   "ParachuteScene", "MainScene"};
    EXPECT_EQ(scenes, story);
    EXPECT_FALSE(contains(run.trace, R"("event": "asset")"));
}

TEST(EndToEnd, TheCommittedScriptsPlayWithoutAMissingPicture)
{
    for (const auto& entry : fs::directory_iterator(fs::path(TUMBLEDALE_SOURCE_DIR) / "tests" / "scripts")) {
        std::stringstream script;
        script << std::ifstream(entry.path()).rdbuf();
        const Played run = play(script.str());
        EXPECT_EQ(run.exitCode, 0) << entry.path() << run.errors;
        EXPECT_FALSE(contains(run.trace, R"("event": "asset")")) << entry.path();
    }
}

} // namespace
