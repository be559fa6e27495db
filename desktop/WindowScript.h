#pragma once

#include "Options.h"

#include "engine/Audio.h"

#include <memory>
#include <string>

// Plays a script in the window in real time: each frame of the script is a
// frame of the window, stepped, drawn and shown on the clock's step, 60 a
// second, with `sound` heard (nothing heard without one). The game plays as
// it does headless, with the scripted host, the same dice and the same
// touches at the same frames, so that its trace is the headless run's; the
// window's own mouse, fingers and keys reach nothing, and closing it ends
// the run. SDL's video must be started. The exit code.
int runScriptInWindow(const Options& options, const std::string& assets, std::unique_ptr<engine::AudioBackend> sound);
