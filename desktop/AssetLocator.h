#pragma once

#include <string>

// The folder of packaged assets: the one asked for, or the first of:
// "assets" beside the program, "../assets" from it (a build tree), the
// install prefix's "share/tumbledale/assets", and the source tree.
// Empty when none holds the game's pictures.
std::string locateAssets(const std::string& requested, const char* argv0);
