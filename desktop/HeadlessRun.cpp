#include "HeadlessRun.h"

#include "HeadlessGame.h"
#include "Monkey.h"
#include "ScriptFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <system_error>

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

} // namespace

int runHeadless(const Options& options, const std::string& assets)
{
    ScriptFiles files;
    if (!files.open(options)) {
        return 2;
    }
    HeadlessGame game(files.harnessOptions(options, assets));
    const int exitCode = options.monkey ? runMonkey(game, options) : files.play(game);
    return files.traceWritten(game.harness()) ? exitCode : 2;
}
