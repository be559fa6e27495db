#pragma once

#include "engine/Log.h"
#include "engine/Trace.h"

// The trace in the page's console: each event one JSON line, as headless
// runs write it, with the game's log lines among them as "log" events.
class ConsoleTrace : public engine::TraceSink, public engine::LogSink {
public:
    void record(const engine::TraceEvent& event) override;
    void write(const std::string& line) override;
};
