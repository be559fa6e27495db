#pragma once

#include "Options.h"

// Plays a script with no window and no sound device; the exit code.
int runHeadless(const Options& options, const std::string& assets);
