// The scene benchmark: plays the whole story (every registered scene
// through its committed playthrough scripts) with every frame drawn, and
// prints per scene how long its frames and its hand-over took, how many
// pixels it fills, and the peak memory of the story played once and again.
//
//   scene_bench [--loops=N] [--scripts=DIR] [--assets=DIR]
#include "FrameLog.h"
#include "PeakMemory.h"
#include "SdlTarget.h"
#include "StoryPlayer.h"
#include "StoryScripts.h"

#include "story/Story.h"

#include "engine/OffscreenCanvas.h"
#include "engine/headless/Harness.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

namespace {

struct Settings {
    int loops = 1;
    std::string scripts = TUMBLEDALE_SOURCE_DIR "/tests/scripts";
    std::string assets = TUMBLEDALE_SOURCE_DIR "/assets";
};

// Returns false for an unknown argument or a loop count below one. When a flag is repeated, the
// last one wins.
bool readSettings(int argc, char** argv, Settings& settings)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Cuts the flag off the front, so "--loops=3" yields "3". The copy into a std::string also
        // gives atoi the terminated text it needs.
        const auto value = [&](std::string_view flag) { return std::string(argument.substr(flag.size())); };
        if (argument.starts_with("--loops=")) {
            settings.loops = std::atoi(value("--loops=").c_str());
        } else if (argument.starts_with("--scripts=")) {
            settings.scripts = value("--scripts=");
        } else if (argument.starts_with("--assets=")) {
            settings.assets = value("--assets=");
        } else {
            std::cerr << "unknown argument " << argument << "\nscene_bench [--loops=N] [--scripts=DIR] [--assets=DIR]\n";
            return false;
        }
    }
    // atoi gives 0 for text that is not a number, so "--loops=abc" is turned down here along with
    // zero and negative counts.
    return settings.loops >= 1;
}

// Counts in units of 1024 * 1024 bytes: 104,857,600 bytes print as 100.0 MB.
double megabytes(double bytes) { return bytes / (1024 * 1024); }

} // namespace

// Exits with 2 for bad arguments, 1 when the canvas cannot be made or part of the story fails, and
// 0 once the table is printed.
int main(int argc, char** argv)
{
    Settings settings;
    if (!readSettings(argc, argv, settings)) {
        return 2;
    }
    std::string problem;
    auto canvas = engine::OffscreenCanvas::create(960, 640, problem);
    if (!canvas) {
        std::cerr << "no offscreen canvas: " << problem << '\n';
        return 1;
    }

    const std::vector<std::string> scenes = schoolTrip().names();
    const std::vector<bench::StoryScript> story = bench::storyScripts(settings.scripts, scenes);
    bench::FrameLog log;
    engine::headless::Harness::Options options;
    options.assetRoot = settings.assets;
    options.picturesInStep = false;
    bench::StoryPlayer* player = nullptr;
    // The harness takes its callback when it is built, but the player needs the harness first. The
    // callback therefore captures the pointer by reference and finds the player through it later;
    // no frame may be stepped until the pointer is set below.
    options.afterEachFrame = [&player] { player->frameStepped(); };
    engine::headless::Harness harness(options);
    bench::StoryPlayer storyPlayer(harness, *canvas, log);
    player = &storyPlayer;

#ifdef __OPTIMIZE__
    std::printf("scene_bench: optimised build, ");
#else
    std::printf("scene_bench: NOT optimised, figures not comparable; ");
#endif
    const char* threads = std::getenv("LP_NUM_THREADS");
    std::printf("LP_NUM_THREADS=%s, %s\n", threads ? threads : "unset", bench::describeRenderer(canvas->renderer().sdl()).c_str());
    // Pushes the heading out before the long run, even when stdout is buffered into a file or
    // pipe.
    std::fflush(stdout);

    double peakAfterFirst = 0;
    for (int loop = 1; loop <= settings.loops; ++loop) {
        log.startLoop(loop);
        for (const bench::StoryScript& script : story) {
            if (!storyPlayer.play(script, std::cerr)) {
                return 1;
            }
        }
        // Has to follow the scripts, since only then is it known which scenes they left unplayed
        // in this loop.
        for (const std::string& scene : scenes) {
            if (!log.playedInThisLoop(scene)) {
                storyPlayer.visit(scene);
            }
        }
        if (!storyPlayer.startEveryLevelFromTheMap(std::cerr)) {
            return 1;
        }
        // A high-water mark cannot fall, so the figure for one pass must be taken before the
        // second loop can raise it.
        if (loop == 1) {
            peakAfterFirst = bench::peakMemoryBytes();
        }
    }

    std::printf("story: %zu scripts; scenes no script plays get a hand-over and two seconds left alone\n",
                story.size());
    std::printf("frame times in ms; hand-over: the worst frame from the request to the new scene drawn alone, "
                "the first time (cold) and later (warm)\n");
    log.printTable(std::cout, scenes);
    const double peak = bench::peakMemoryBytes();
    std::printf("peak memory: %.1f MB over the story once", megabytes(peakAfterFirst));
    if (settings.loops > 1) {
        // Growth relative to the first pass: 200 MB after one loop and 210 MB at the end print as
        // +5.0%.
        std::printf(", %.1f MB over %d times (%+.1f%%)", megabytes(peak), settings.loops,
                    100 * (peak / peakAfterFirst - 1));
    }
    std::printf("\n");
    return 0;
}
