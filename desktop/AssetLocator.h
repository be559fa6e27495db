#pragma once

#include <string>

// The folder of packaged assets: the one asked for, or the first of:
// "assets" beside the program (in a build tree, a link to the source's) and
// the installed folder as seen from the installed program
// ("../share/tumbledale/assets" from it), so that an installed copy finds
// its own wherever its prefix was, or was moved to.
// Empty when none holds the game's pictures, with the reason in `problem`:
// a folder asked for is used only if it holds them.
std::string locateAssets(const std::string& requested, const char* argv0, std::string& problem);
