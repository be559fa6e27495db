#include "HeadlessRun.h"

#include "HeadlessGame.h"
#include "Monkey.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <system_error>

using engine::headless::Harness;

namespace {

// Plays the monkey, writing what it plays to `record`; the exit code.
int runMonkey(HeadlessGame& game, const Options& options)
{
    const std::string record =
        options.record.empty() ? "monkey-" + std::to_string(*options.monkey) + ".txt" : options.record;
    std::ofstream script(record);
    if (!script) {
        std::cerr << "cannot write the monkey's script " << record << ": " << std::strerror(errno) << '\n';
        return 2;
    }
    Monkey::Settings settings;
    settings.seed = *options.monkey;
    settings.events = options.events;
    settings.scenes = options.scenes;
    settings.gameSeed = options.seed.value_or(1);
    Monkey::Outcome outcome;
    try {
        outcome = Monkey(game, settings).play(script);
    } catch (const engine::headless::ScriptError& error) {
        // The monkey writes only lines the runner takes: this is a fault of its own.
        std::cerr << "the monkey played a line the script runner refused: " << error.what() << '\n';
        return 1;
    } catch (const std::system_error& error) {
        std::cerr << "cannot write the monkey's script " << record << ": " << error.code().message() << '\n';
        return 2;
    }
    // The trace may be on standard output; then the summary goes beside the errors.
    std::ostream& summary = options.trace == "-" ? std::cerr : std::cout;
    summary << "monkey " << settings.seed << ": " << outcome.events << " events in " << outcome.frames
              << " frames, " << outcome.levelsFinished << " levels finished, " << outcome.scenesReached.size()
              << " scenes reached; replay with --script " << record << '\n';
    if (!outcome.fault.empty()) {
        std::cerr << "the game is stuck: " << outcome.fault << '\n';
        return 1;
    }
    return 0;
}

// Whether every event reached the trace; if not, says why in one line.
bool traceWritten(const Harness& harness, std::ostream* trace, const std::string& name)
{
    if (!trace) {
        return true;
    }
    trace->flush();
    std::string problem = harness.traceProblem();
    if (problem.empty() && !*trace) {
        problem = std::strerror(errno);
    }
    if (problem.empty()) {
        return true;
    }
    std::cerr << "cannot write the trace " << (name == "-" ? "to standard output" : name) << ": " << problem << '\n';
    return false;
}

} // namespace

int runHeadless(const Options& options, const std::string& assets)
{
    std::ifstream scriptFile;
    const bool interactive = options.script == "-";
    if (!options.monkey && !interactive) {
        // Anything that reads as a stream will do (a shell's `<(...)` is a
        // FIFO); a folder opens, but reads as nothing.
        std::error_code ignored;
        if (std::filesystem::is_directory(options.script, ignored)) {
            std::cerr << "cannot read the script " << options.script << ": a folder, not a file\n";
            return 2;
        }
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "cannot read the script " << options.script << ": " << std::strerror(errno) << '\n';
            return 2;
        }
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.trace == "-") {
        trace = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile.open(options.trace);
        if (!traceFile) {
            std::cerr << "cannot write the trace " << options.trace << ": " << std::strerror(errno) << '\n';
            return 2;
        }
        trace = &traceFile;
    }

    Harness::Options harnessOptions;
    harnessOptions.assetRoot = assets;
    harnessOptions.seed = options.seed.value_or(1);
    harnessOptions.traceOut = trace;
    // A program stepping the game reads each event as it happens, whether
    // from standard output or from a file it follows.
    harnessOptions.flushEachEvent = trace == &std::cout || interactive;
    harnessOptions.shotsDirectory = options.shots;
    harnessOptions.keepEvents = false;
    HeadlessGame game(harnessOptions);
    int exitCode = 0;
    if (options.monkey) {
        exitCode = runMonkey(game, options);
    } else if (!game.runner().run(interactive ? std::cin : scriptFile, std::cerr, interactive)) {
        exitCode = 1;
    } else if (scriptFile.bad()) {
        std::cerr << "cannot read the script " << options.script << " to its end\n";
        exitCode = 2;
    }
    if (!traceWritten(game.harness(), trace, options.trace)) {
        return 2;
    }
    return exitCode;
}
