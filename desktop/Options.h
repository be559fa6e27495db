#pragma once

#include <optional>
#include <string>
#include <vector>

// What the command line (and the environment) asks of the desktop game.
struct Options {
    bool help = false;
    bool version = false;
    bool listScenes = false;
    bool listFirstPictures = false;
    bool headless = false;
    std::string script;
    std::string trace;
    std::string shots = ".";
    std::string assets;
    std::optional<unsigned> seed;
    // The monkey: its seed, how many events it plays, the scenes it may
    // start in (empty: all), and where it writes the script it plays.
    std::optional<unsigned> monkey;
    long long events = 10'000;
    std::vector<std::string> scenes;
    std::string record;
    bool noAds = false;
    // No pointing hand for a child who waits.
    bool noHints = false;
    bool fullscreen = false;
    // The window's size in pixels; 0 x 0 picks one that suits the screen.
    int windowWidth = 0;
    int windowHeight = 0;
    bool mute = false;
    std::string gamePage;
    std::string makerPage;
};

// Reads the arguments; on a mistake returns nothing and says why in `problem`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& problem);
std::string usage(const char* program);
