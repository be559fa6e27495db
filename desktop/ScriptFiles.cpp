/*
 * Connects a scripted run to its streams: the script comes from a file or standard input, the
 * trace goes to a file or standard output. The opening step must come first, because the harness
 * options pass on the trace stream chosen there. The harness gets a plain pointer to it, possibly
 * to a member of this object, which must therefore outlive the game.
 */
#include "ScriptFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

using engine::headless::Harness;

bool ScriptFiles::open(const Options& options)
{
    scriptName_ = options.script;
    traceName_ = options.trace;
    interactive_ = options.script == "-";
    if (!options.monkey && !interactive_) {
        // Anything that reads as a stream will do (a shell's `<(...)` is a
        // FIFO); a folder opens, but reads as nothing.
        std::error_code ignored;
        // Given an error code the test does not throw: a path that cannot be examined counts as no
        // folder, and the opening below reports it.
        if (std::filesystem::is_directory(options.script, ignored)) {
            std::cerr << "cannot read the script " << options.script << ": a folder, not a file\n";
            return false;
        }
        scriptFile_.open(options.script);
        if (!scriptFile_) {
            std::cerr << "cannot read the script " << options.script << ": " << std::strerror(errno) << '\n';
            return false;
        }
    }
    if (options.trace == "-") {
        trace_ = &std::cout;
    } else if (!options.trace.empty()) {
        traceFile_.open(options.trace);
        if (!traceFile_) {
            std::cerr << "cannot write the trace " << options.trace << ": " << std::strerror(errno) << '\n';
            return false;
        }
        trace_ = &traceFile_;
    }
    return true;
}

Harness::Options ScriptFiles::harnessOptions(const Options& options, const std::string& assets) const
{
    Harness::Options harnessOptions;
    harnessOptions.assetRoot = assets;
    // Without a seed the dice start from 1, so that repeated runs start alike.
    harnessOptions.seed = options.seed.value_or(1);
    harnessOptions.traceOut = trace_;
    // A program stepping the game reads each event as it happens, whether
    // from standard output or from a file it follows.
    harnessOptions.flushEachEvent = trace_ == &std::cout || interactive_;
    harnessOptions.shotsDirectory = options.shots;
    harnessOptions.keepEvents = false;
    return harnessOptions;
}

int ScriptFiles::play(HeadlessGame& game)
{
    if (!game.runner().run(interactive_ ? std::cin : scriptFile_, std::cerr, interactive_)) {
        return 1;
    }
    // A read error can end the input just as the end of the file does; bad() tells the two apart.
    // On standard input this file was never opened, and the test is false.
    if (scriptFile_.bad()) {
        std::cerr << "cannot read the script " << scriptName_ << " to its end\n";
        return 2;
    }
    return 0;
}

bool ScriptFiles::traceWritten(const Harness& harness)
{
    if (!trace_) {
        return true;
    }
    // Buffered text may fail only when it is pushed out, as on a full disk, so the flush comes
    // before the checks.
    trace_->flush();
    std::string problem = harness.traceProblem();
    if (problem.empty() && !*trace_) {
        problem = std::strerror(errno);
    }
    if (problem.empty()) {
        return true;
    }
    std::cerr << "cannot write the trace " << (traceName_ == "-" ? "to standard output" : traceName_) << ": "
              << problem << '\n';
    return false;
}
