#pragma once

#include "Options.h"

// Plays the game in a window, with sound; the exit code.
int runWindow(const Options& options, const std::string& assets);
