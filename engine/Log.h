#pragma once

#include <string>

namespace engine {

// The platform log: one line per call. On the desktop it goes to stderr;
// headless runs put it in the trace instead.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logLine(const std::string& line);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(const std::string& line) = 0;
};

// nullptr restores stderr.
void setLogSink(LogSink* sink);

} // namespace engine
