#include "ConsoleTrace.h"

#include <cstdio>

using namespace engine;

// Standard output is the console's log, a line at a time.
void ConsoleTrace::record(const TraceEvent& event) { std::printf("%s\n", event.toJson().c_str()); }

void ConsoleTrace::write(const std::string& line) { trace::emit("log", {{"text", line}}); }
