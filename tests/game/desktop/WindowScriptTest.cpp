/*
 * Plays one script twice, through runHeadless and through runScriptInWindow, and holds the
 * window's trace and shots to the headless ones byte for byte. Each run writes into its own folder
 * under the temporary assets, and the tests read the files back from there once the run has
 * returned. A second test queues a quit event before the run and looks in the trace for how far it
 * got.
 */
#include "desktop/HeadlessRun.h"
#include "desktop/WindowScript.h"
#include "support/TempAssets.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::TempAssets;

// A file that cannot be opened reads as an empty string, so two missing files compare equal;
// callers that need the file must also check that it isn't empty. Binary mode keeps picture bytes
// as they are.
std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    return read.str();
}

// A script played in a window of SDL's offscreen driver, in real time, and
// the same script headless, each with its own trace and shots.
class WindowScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hint has to be set before the video subsystem starts, as SDL picks its driver then.
        // A later test in the same process finds video running and skips both.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
    }

    Options optionsFor(const std::string& script, const std::string& run)
    {
        // The stream is a temporary, so the script is flushed and closed at the semicolon, before
        // a run opens it. Both runs share this one path, and each call overwrites it.
        std::ofstream(folder.root() + "/script.txt") << script;
        // For the second case the folder is already there; create_directory then returns false
        // without throwing.
        std::filesystem::create_directory(folder.root() + "/" + run);
        Options options;
        options.script = folder.root() + "/script.txt";
        options.trace = folder.root() + "/" + run + "/trace.jsonl";
        options.shots = folder.root() + "/" + run;
        options.windowWidth = 960;
        options.windowHeight = 640;
        return options;
    }
    std::string file(const std::string& run, const std::string& name) const
    {
        return contents(folder.root() + "/" + run + "/" + name);
    }

    const std::string assets = TUMBLEDALE_SOURCE_DIR "/assets";
    TempAssets folder;
};

TEST_F(WindowScriptTest, AScriptInTheWindowPlaysAsItDoesHeadless)
{
    struct Case {
        const char* what;
        std::string script;
        const char* scene;
        std::vector<const char*> shots;
    };
    const std::vector<Case> cases = {
        {"the launch, play and the loading screen",
         "frames 100\nshot title.png\ntap 696 170\nseconds 1\ndump\nshot loading.png\n", "LoadingScene",
         {"title.png", "loading.png"}},
        {"a level's touches, a drag and a dump",
         "start SpaScene\nframes 30\ndown 0 150 240\nframes 1\nmove 0 300 244\nframes 1\nmove 0 492 248\n"
         "frames 1\nup 0 492 248\nframes 1\nshot brushed.png\ndrag 200 220 414 253 20\nseconds 0.5\ndump\n"
         "shot pasted.png\n",
         "SpaScene", {"brushed.png", "pasted.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(runHeadless(optionsFor(c.script, "headless"), assets), 0);
        ASSERT_EQ(runScriptInWindow(optionsFor(c.script, "window"), assets, nullptr), 0);
        const std::string trace = file("headless", "trace.jsonl");
        // Equal traces alone could be equally short, so the headless one must first show that the
        // script reached its scene and dumped it.
        EXPECT_NE(trace.find("\"running\", \"scene\": \"" + std::string(c.scene) + "\""), std::string::npos) << trace;
        EXPECT_NE(trace.find("\"event\": \"node\""), std::string::npos) << "the dump is in the trace";
        EXPECT_EQ(file("window", "trace.jsonl"), trace);
        // Shots are honoured in the window too, drawn from the same pictures
        // the window's own renderer holds.
        for (const char* shot : c.shots) {
            EXPECT_FALSE(file("headless", shot).empty()) << shot;
            EXPECT_EQ(file("window", shot), file("headless", shot)) << shot;
        }
    }
}

TEST_F(WindowScriptTest, ClosingTheWindowEndsTheRunAtTheFrameItWasClosedIn)
{
    // Closed before the first frame is shown: the launch is traced, the tap
    // on play five frames later never comes.
    const Options options = optionsFor("frames 5\ntap 696 170\nseconds 2\n", "window");
    // Queued before the run starts, so the quit is already waiting when the window first polls for
    // events.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(runScriptInWindow(options, assets, nullptr), 1);
    const std::string trace = file("window", "trace.jsonl");
    EXPECT_NE(trace.find("{\"frame\": 0, \"event\": \"running\", \"scene\": \"MainScene\"}"), std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("LoadingScene"), std::string::npos) << trace;
}

} // namespace
