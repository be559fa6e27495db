#pragma once

#include <string>
#include <vector>

// The story as the scene benchmark plays it: every scene of the registry in
// its order, each through the committed playthrough scripts that start it.
namespace bench {

struct StoryScript {
    std::string file;
    // The scene the script starts; the title screen for a script that
    // starts with the normal launch.
    std::string scene;
    // The script's commands, without its shots and dumps: they write files
    // and the trace, which no frame of the game does.
    std::string commands;
};

// The scripts in DIRECTORY (*.txt), in the order of the scenes they start,
// then by file name. Scripts that start a scene which is not registered are
// left out.
std::vector<StoryScript> storyScripts(const std::string& directory, const std::vector<std::string>& scenes);

} // namespace bench
