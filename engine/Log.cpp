/*
 * Formats messages and passes each to the current sink, or to stderr when there is none.
 */
#include "Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace engine {

namespace {
// Not owned: whoever sets a sink keeps it alive until another or nullptr replaces it.
LogSink* currentSink = nullptr;
}

void setLogSink(LogSink* sink) { currentSink = sink; }

void logLine(const std::string& line)
{
    if (currentSink) {
        currentSink->write(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // vsnprintf uses up its argument list, so measuring works on a copy and args stays fresh for
    // the real formatting.
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // One char more than the length, for the closing NUL.
    std::vector<char> text(length > 0 ? length + 1 : 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    logLine(text.data());
}

} // namespace engine
