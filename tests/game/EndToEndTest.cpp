/*
 * Starts the built program as a child process and judges it from outside: by its exit code, its
 * trace, its standard error and the pictures it writes. Most tests hand a script or arguments to
 * play or runWithoutDisplay and look at the Played that comes back; those that need the program's
 * output or input as a stream open a pipe themselves. Files go into temporary folders named by the
 * process id and are removed before the results are checked or at the end of the test. Three
 * parameterised suites repeat one check over the committed scripts, over mistaken runs and over
 * writes that fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What one run left behind. Only play fills in the trace and the shots; after runWithoutDisplay
// both are empty, whatever the program did.
struct Played {
    // Stays -1 for a run that did not exit by itself, so no expected exit code can match it.
    int exitCode = -1;
    std::vector<std::string> trace;
    std::string errors;
    // Each shot's file name and bytes.
    std::map<std::string, std::string> shots;
};

// Reads the file byte for byte, so shots can be compared exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string contentsOf(const fs::path& file)
{
    std::stringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Runs the real program headless on a script; its trace and what it said.
Played play(const std::string& script, const std::string& extra = "")
{
    // The process id keeps test programs running side by side apart. Calls within one process
    // share the name, which is why the folder is emptied away at the end: a shot left over would
    // count as the next run's.
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-e2e-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the script is complete on disk
    // before the program starts.
    std::ofstream(folder / "script.txt") << script;
    // The shell splits this line into words, so extra can carry several arguments, such as an
    // option and its value.
    const std::string command = std::string(TUMBLEDALE_PROGRAM) + " --headless --script " +
                                (folder / "script.txt").string() + " --trace " + (folder / "trace.jsonl").string() +
                                " --shots " + folder.string() + " " + extra + " 2>" + (folder / "errors.txt").string();
    Played run;
    // This is a wait status, not an exit code: the code can be taken out of it only when the
    // process exited normally.
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream trace(folder / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        run.trace.push_back(line);
    }
    run.errors = contentsOf(folder / "errors.txt");
    // The shots lie beside the script, the trace and the errors, so they are told apart by their
    // extension. They must be read before the folder is removed.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            run.shots[entry.path().filename().string()] = contentsOf(entry.path());
        }
    }
    fs::remove_all(folder);
    return run;
}

// Looks for the text anywhere within a line, so a caller can leave out the frame number where it
// does not matter.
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
    // The tap comes after 120 frames, and the change it asks for is traced at once; the new scene
    // runs one frame later, at 121.
    EXPECT_TRUE(contains(run.trace, R"({"frame": 120, "event": "replace", "scene": "LoadingScene", "transition": "none", "seconds": 0})"));
    EXPECT_TRUE(contains(run.trace, R"({"frame": 121, "event": "running", "scene": "LoadingScene"})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "host", "call": "isInterstialClosed", "result": true})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "running", "scene": "SelectionScene"})"));
    EXPECT_TRUE(contains(run.trace, R"("event": "node", "depth": 2, "type": "Sprite", "image": "selection scene/level numbers/13.png")"));
    // An asset event tells of a picture that could not be found, so there must be none.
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

// What tools read of the story: every scene in story order, each level with
// its number and place on the map.
TEST(EndToEnd, ListScenesGivesEverySceneInStoryOrderAndTheLevelsPlacesOnTheMap)
{
    FILE* listing = ::popen((std::string(TUMBLEDALE_PROGRAM) + " --list-scenes").c_str(), "r");
    ASSERT_NE(listing, nullptr);
    std::vector<std::string> lines;
    // fgets keeps the newline, so the expected lines below end in one. A line of more than 255
    // characters would arrive in pieces and spoil the count.
    for (char line[256]; std::fgets(line, sizeof line, listing);) {
        lines.emplace_back(line);
    }
    EXPECT_EQ(::pclose(listing), 0);
    // Three scenes without a number, then thirteen levels, so level n stands at index n + 2: level
    // 8 is lines[10] and level 13 is lines[15].
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "MainScene\n");
    EXPECT_EQ(lines[1], "LoadingScene\n");
    EXPECT_EQ(lines[3], "SpaScene 1 834.08 424\n");
    EXPECT_EQ(lines[10], "MusicScene 8 91.27 218\n");
    EXPECT_EQ(lines[15], "ParachuteScene 13 522.25 447\n");
}

// What the program says, and how it ends, when run with these arguments
// and no display.
Played runWithoutDisplay(const std::string& arguments)
{
    const fs::path errors = fs::temp_directory_path() / ("tumbledale-e2e-errors-" + std::to_string(::getpid()));
    // Both display variables are taken away, so a run without --headless cannot open a window on
    // the machine that runs the tests.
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
    // Three ways to be wrong: a path that does not exist, a file in place of a folder, and a
    // folder that exists but holds no game.
    for (const fs::path& folder : {empty / "missing", fs::path(TUMBLEDALE_PROGRAM), empty}) {
        for (const std::string& mode : {"--headless --script " + script.string(), std::string()}) {
            // The script itself is valid, so only the assets folder can be what the program
            // refuses.
            std::ofstream(script) << "frames 1\n";
            const Played run = runWithoutDisplay(mode + " --assets " + folder.string());
            SCOPED_TRACE(folder.string() + " " + mode);
            // Not the 1 that a script mistake gives.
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
    // Ends just after the quote that opens the scene's name. In a line ending "scene":
    // "MainScene"}, the name starts where this match stops and runs to the next quote.
    const std::string running = R"("event": "running", "scene": ")";
    for (const std::string& line : run.trace) {
        const std::size_t at = line.find(running);
        if (at != std::string::npos) {
            const std::size_t name = at + running.size();
            scenes.push_back(line.substr(name, line.find('"', name) - name));
        }
    }
    // Eighteen entries for sixteen scenes: the title opens and closes the story, and the loading
    // screen comes a second time between FireScene and FishScene.
    const std::vector<std::string> story = {
        "MainScene",    "LoadingScene", "SelectionScene", "SpaScene",     "IroningScene",   "DressupScene",
        "BreakFastScene", "CarWashScene", "GoingForTrip", "RoadScene",    "MusicScene",     "CampScene",
        "FireScene",    "LoadingScene", "FishScene",      "FruitScene",   "ParachuteScene", "MainScene"};
    EXPECT_EQ(scenes, story);
    EXPECT_FALSE(contains(run.trace, R"("event": "asset")"));
}

const fs::path kCommittedScripts = fs::path(TUMBLEDALE_SOURCE_DIR) / "tests" / "scripts";

// The file names of the committed scripts, in order.
std::vector<std::string> committedScripts()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kCommittedScripts)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order; sorting keeps the order of the cases the same
    // from machine to machine.
    std::sort(names.begin(), names.end());
    return names;
}

class CommittedScript : public ::testing::TestWithParam<std::string> {};

TEST_P(CommittedScript, PlaysWithoutAMissingPicture)
{
    const fs::path file = kCommittedScripts / GetParam();
    // Without this, a file that could not be read would be played as an empty script.
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::stringstream script;
    script << std::ifstream(file).rdbuf();
    const Played run = play(script.str());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_FALSE(contains(run.trace, R"("event": "asset")"));
}

// The game reads a picture's packed form where there is one, and its PNG
// where not: on PNGs alone, a script draws every shot and traces every
// event as it does on the packed pictures.
TEST_P(CommittedScript, PlaysOnPngsAloneAsOnPackedPictures)
{
    const fs::path assets = fs::path(TUMBLEDALE_SOURCE_DIR) / "assets";
    const fs::path pngsAlone = fs::temp_directory_path() / ("tumbledale-pngs-" + std::to_string(::getpid()));
    int packed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(assets)) {
        // The same place in the mirror: main/bg.png under the assets becomes main/bg.png under
        // pngsAlone. A folder is visited before what it holds, so it exists by the time its files
        // are linked.
        const fs::path mirror = pngsAlone / fs::relative(entry.path(), assets);
        if (entry.is_directory()) {
            fs::create_directories(mirror);
        } else if (entry.path().extension() == ".packed") {
            ++packed;
        } else {
            fs::create_symlink(entry.path(), mirror);
        }
    }
    // With no packed pictures in the assets, both runs would read the same PNGs and agree without
    // proving anything.
    ASSERT_GT(packed, 300);
    const std::string script = contentsOf(kCommittedScripts / GetParam());
    const Played onPacked = play(script, "--assets " + assets.string());
    const Played onPngs = play(script, "--assets " + pngsAlone.string());
    // Removes the links themselves, not the assets they point to.
    fs::remove_all(pngsAlone);
    ASSERT_EQ(onPacked.exitCode, 0) << onPacked.errors;
    ASSERT_EQ(onPngs.exitCode, 0) << onPngs.errors;
    EXPECT_FALSE(contains(onPngs.trace, R"("event": "asset")"));
    // Compared inside EXPECT_TRUE, so a difference does not print both traces in full.
    EXPECT_TRUE(onPngs.trace == onPacked.trace);
    // Equal counts, together with the loop finding each packed shot among the others, mean that
    // both runs drew the same set of names.
    EXPECT_EQ(onPngs.shots.size(), onPacked.shots.size());
    for (const auto& [name, bytes] : onPacked.shots) {
        // The name is looked for first because at throws when it is missing.
        EXPECT_TRUE(onPngs.shots.count(name) && onPngs.shots.at(name) == bytes) << name;
    }
}

// One case a script, named by its file: "road-playthrough.txt" is road_playthrough.
INSTANTIATE_TEST_SUITE_P(EndToEnd, CommittedScript, ::testing::ValuesIn(committedScripts()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores here and
                             // wants each name once, so two files that differ only in punctuation,
                             // such as a-b.txt and a_b.txt, would clash.
                             std::string name = fs::path(info.param).stem().string();
                             // The character is taken as unsigned because isalnum is undefined for
                             // negative values, which a plain char can hold.
                             std::replace_if(
                                 name.begin(), name.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

struct BadRun {
    const char* name;
    // The arguments after the program; SCRIPT stands for the script file,
    // FOLDER for a folder.
    std::string arguments;
    // Written byte for byte, so it may hold NULs or end without a newline; empty where the case
    // needs no script.
    std::string script;
    // Expected somewhere within the first line of the errors. FOLDER is replaced here as well, but
    // SCRIPT is not.
    std::string message;
};

class BadRuns : public ::testing::TestWithParam<BadRun> {};

// One clear line, naming what is wrong, and a failing exit; the hint to
// try --help may follow a mistaken option.
TEST_P(BadRuns, SayWhatIsWrongInOneLineAndFail)
{
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-e2e-bad-" + std::to_string(::getpid()));
    fs::create_directories(folder / "folder");
    const fs::path script = folder / "script.txt";
    std::ofstream(script, std::ios::binary) << GetParam().script;
    std::string arguments = GetParam().arguments;
    for (const auto& [word, path] : {std::pair{std::string("SCRIPT"), script}, {"FOLDER", folder / "folder"}}) {
        // Searches from the start after each replacement, so the loop ends only if the path does
        // not contain the word itself. The names used here are in small letters, which the search
        // tells apart from the capitals.
        for (std::size_t at; (at = arguments.find(word)) != std::string::npos;) {
            arguments.replace(at, word.size(), path.string());
        }
    }
    std::string message = GetParam().message;
    for (std::size_t at; (at = message.find("FOLDER")) != std::string::npos;) {
        message.replace(at, 6, (folder / "folder").string());
    }
    // The assets come last, so in the case that ends in --monkey the next word is an option, and
    // the program must not take it for the seed.
    const Played run = runWithoutDisplay(arguments + " --assets " TUMBLEDALE_SOURCE_DIR "/assets");
    fs::remove_all(folder);
    EXPECT_NE(run.exitCode, 0);
    const std::string first = run.errors.substr(0, run.errors.find('\n'));
    EXPECT_NE(first.find(message), std::string::npos) << run.errors;
    // Skips the first line and its newline. If the errors have no newline, first is the whole text
    // and one more would lie past its end, where substr throws; the smaller of the two gives an
    // empty rest.
    const std::string rest = run.errors.substr(std::min(run.errors.size(), first.size() + 1));
    EXPECT_TRUE(rest.empty() || (rest.rfind("Try ", 0) == 0 && std::count(rest.begin(), rest.end(), '\n') == 1))
        << run.errors;
    // Nothing the run was given is repeated at length.
    EXPECT_LT(first.size(), 300u);
}

// At sixty frames a second, 35791394.2 seconds make 2147483652 frames, past the largest signed
// 32-bit number, 2147483647. Scripts that hold a NUL are given with their length, since a plain
// literal would end at the first one: 17 bytes take in the NUL in the second line and leave off
// the last newline. The picture's first line already fails as UTF-8, before its NULs are reached.
// /dev/zero has no end and no newline, so the program must give up partway through a line.
INSTANTIATE_TEST_SUITE_P(
    EndToEnd, BadRuns,
    ::testing::Values(
        BadRun{"SecondsThatWouldWrapToNoFrames", "--headless --script SCRIPT", "seconds 35791394.2\n",
               "script line 1: \"35791394.2\" seconds is more than 100000000 frames"},
        BadRun{"SecondsThatWouldRunForEver", "--headless --script SCRIPT", "frames 1\nseconds 2e6\n",
               "script line 2: \"2e6\" seconds is more than 100000000 frames"},
        BadRun{"SecondsWithoutEnd", "--headless --script SCRIPT", "seconds inf\n",
               "script line 1: \"inf\" is not a number"},
        BadRun{"ANulByteInALine", "--headless --script SCRIPT", std::string("frames 1\ntap 1\0 1\n", 17),
               "script line 2: the line is not text: it holds a NUL byte"},
        BadRun{"EndlessZerosAsTheScript", "--headless --script /dev/zero", "",
               "script line 1: the line is not text: it holds a NUL byte"},
        BadRun{"APictureAsTheScript", "--headless --script SCRIPT", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16),
               "script line 1: the line is not text: it is not UTF-8"},
        BadRun{"ALineOfAMillionBytes", "--headless --script SCRIPT", "frames 1\nframes " + std::string(1'000'000, '7'),
               "script line 2: the line is longer than 4096 bytes; it starts \"frames 777777777777777777777777777777777...\" (cut short)"},
        BadRun{"AShotOutsideTheShotsFolder", "--headless --script SCRIPT --shots FOLDER", "frames 1\nshot ../../x.png\n",
               "script line 2: the shot \"../../x.png\" would be written outside the shots folder"},
        BadRun{"AFolderAsTheScript", "--headless --script FOLDER", "", "cannot read the script FOLDER: a folder, not a file"},
        BadRun{"AMissingScript", "--headless --script FOLDER/none.txt", "",
               "cannot read the script FOLDER/none.txt: No such file or directory"},
        BadRun{"AScriptInsideAFile", "--headless --script SCRIPT/inside.txt", "frames 1\n", "Not a directory"},
        BadRun{"ATraceIntoAFolder", "--headless --script SCRIPT --trace FOLDER", "frames 1\n",
               "cannot write the trace FOLDER: Is a directory"},
        BadRun{"TheMonkeysScriptIntoAFolder", "--headless --monkey 1 --events 5 --record FOLDER", "",
               "cannot write the monkey's script FOLDER: Is a directory"},
        BadRun{"AnOptionWhereTheScriptShouldBe", "--headless --script --trace x.jsonl", "",
               "--script needs a value, not the option --trace"},
        BadRun{"TheMonkeyWithoutItsSeed", "--headless --monkey", "", "--monkey needs a value"},
        BadRun{"TheMonkeyWithNoEvents", "--headless --monkey 1 --events 0", "",
               "--events needs a whole number from 1 to 1000000000"},
        BadRun{"TheMonkeyInANonexistentScene", "--headless --monkey 1 --scenes SpaScene,Nowhere", "",
               "--scenes names no scene called \"Nowhere\""},
        BadRun{"TheMonkeyGivenAScript", "--headless --monkey 1 --script SCRIPT", "",
               "--monkey plays a script of its own"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.name; });

struct FailingWrite {
    const char* name;
    // The arguments after the program; FOLDER stands for a folder of the test's own.
    std::string arguments;
    // Must open the error output, where a BadRun's message may stand anywhere in the first line.
    std::string message;
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const FailingWrite& w, std::ostream* out) { *out << w.name; }

class FailingWrites : public ::testing::TestWithParam<FailingWrite> {};

// On a disk with no room (files may not grow past nothing here, as on a full
// disk), a write that fails is one line and a failing exit, never a run
// that says it went well.
TEST_P(FailingWrites, AreReportedInOneLineAndFail)
{
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-e2e-full-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "script.txt") << "frames 2\ndump\nframes 2\n";
    std::ofstream(folder / "shot.txt") << "frames 2\nframes 2\nshot a.png\nframes 2\n";
    std::string arguments = GetParam().arguments, message = GetParam().message;
    for (std::string* text : {&arguments, &message}) {
        for (std::size_t at; (at = text->find("FOLDER")) != std::string::npos;) {
            text->replace(at, 6, folder.string());
        }
    }
    // The errors come through a pipe, which no file size limit touches.
    const std::string command = "ulimit -f 0; trap '' XFSZ; exec " + std::string(TUMBLEDALE_PROGRAM) +
                                " --headless --assets " TUMBLEDALE_SOURCE_DIR "/assets " + arguments + " 2>&1 >" +
                                (folder / "output.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string errors;
    // Reads until the program closes its end, so it cannot be held up by a full pipe when pclose
    // waits for it.
    for (char chunk[4096]; const std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe);) {
        errors.append(chunk, read);
    }
    const int status = pclose(pipe);
    fs::remove_all(folder);
    // Being killed by a signal does not count as a reported failure: the program must exit by
    // itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(errors.rfind(message, 0), 0u) << errors;
    EXPECT_EQ(errors.find("replay with"), std::string::npos) << errors;
}

// A trace sent to standard output fails too, because the command points that at a file in the
// folder, under the same limit.
INSTANTIATE_TEST_SUITE_P(
    EndToEnd, FailingWrites,
    ::testing::Values(
        FailingWrite{"TheTraceFile", "--script FOLDER/script.txt --trace FOLDER/trace.jsonl",
                     "cannot write the trace FOLDER/trace.jsonl: File too large"},
        FailingWrite{"TheTraceOnStandardOutput", "--script FOLDER/script.txt --trace -",
                     "cannot write the trace to standard output: File too large"},
        FailingWrite{"AShot", "--script FOLDER/shot.txt --shots FOLDER",
                     "script line 3: cannot write the shot \"a.png\""},
        FailingWrite{"TheMonkeysScript", "--monkey 1 --events 50 --record FOLDER/monkey.txt",
                     "cannot write the monkey's script FOLDER/monkey.txt: File too large"}),
    [](const ::testing::TestParamInfo<FailingWrite>& info) { return info.param.name; });

// A program that drives the game through standard input and follows the
// trace in a file reads each command's events as soon as it has sent it.
TEST(EndToEnd, DrivenStepByStepTheTraceFileHasEachAnswerAtOnce)
{
    const fs::path folder = fs::temp_directory_path() / ("tumbledale-e2e-follow-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path trace = folder / "trace.jsonl";
    const std::string command = std::string(TUMBLEDALE_PROGRAM) + " --headless --assets " TUMBLEDALE_SOURCE_DIR
                                "/assets --script - --trace " + trace.string();
    FILE* game = popen(command.c_str(), "w");
    ASSERT_NE(game, nullptr);
    std::fputs("start SpaScene\nframes 3\n", game);
    // Without this the commands could stay in this process's buffer while the game waits for them.
    std::fflush(game);
    // The game waits for the next command meanwhile; the answer to the
    // second must be in the file before it comes.
    const std::string answer = R"({"frame": 3, "event": "done", "line": 2})";
    bool answered = false;
    // Up to 600 tries a tenth of a second apart: a minute for a slow machine, while a quick answer
    // ends the wait early.
    for (int tries = 0; tries < 600 && !answered; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Opened anew and read from the start each time, so a line caught half written does not
        // match now but can on the next try.
        std::ifstream file(trace);
        for (std::string line; std::getline(file, line) && !answered;) {
            answered = line == answer;
        }
    }
    // Sent only after the wait, so an answer that appears just when the next command or the end of
    // input comes is too late to count. pclose then closes the input and waits for the game to
    // finish.
    std::fputs("frames 1\n", game);
    EXPECT_EQ(pclose(game), 0);
    fs::remove_all(folder);
    EXPECT_TRUE(answered);
}

} // namespace
