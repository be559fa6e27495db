#pragma once

#include <string>

// The folder of packaged assets: the one asked for, or the first of:
// "assets" beside the program, "../assets" from it (a build tree),
// "../share/tumbledale/assets" from it (an installed copy, wherever it was
// moved), the install prefix's, and the source tree's.
// Empty when none holds the game's pictures, with the reason in `problem`:
// a folder asked for is used only if it holds them.
std::string locateAssets(const std::string& requested, const char* argv0, std::string& problem);
