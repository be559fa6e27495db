#pragma once

#include "HeadlessGame.h"
#include "Options.h"

#include <fstream>
#include <istream>
#include <ostream>
#include <string>

// The files of a scripted run, headless or in the window: the script
// (standard input for "-"; none for the monkey) and the trace, if any.
class ScriptFiles {
public:
    // False, having said why on standard error, when one cannot be opened.
    bool open(const Options& options);
    // The harness of a run of these files: the assets, the dice, the trace
    // and the shots folder as the options say; nothing kept in memory.
    engine::headless::Harness::Options harnessOptions(const Options& options, const std::string& assets) const;
    // Plays the script to its end; the exit code.
    int play(HeadlessGame& game);
    // Whether every event reached the trace; if not, says why in one line.
    bool traceWritten(const engine::headless::Harness& harness);

private:
    std::string scriptName_;
    std::string traceName_;
    bool interactive_ = false;
    std::ifstream scriptFile_;
    std::ofstream traceFile_;
    std::ostream* trace_ = nullptr;
};
