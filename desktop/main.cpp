/*
 * Turns the command line into one run of the game or one listing, and the outcome into the exit
 * status. Options that need no assets are answered first, so they work even where no assets can be
 * found. The asset folder is located after them, and the picture listing and both kinds of run
 * depend on it.
 */
#include "AssetLocator.h"
#include "FirstPictures.h"
#include "HeadlessRun.h"
#include "Options.h"
#include "WindowRun.h"

#include "story/Story.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::string problem;
    const auto options = parseOptions(argc, argv, problem);
    // Status 2 means that nothing was run, here and when no asset folder is found.
    if (!options) {
        std::cerr << argv[0] << ": " << problem << "\n" << "Try " << argv[0] << " --help\n";
        return 2;
    }
    if (options->help) {
        std::cout << usage(argv[0]);
        return 0;
    }
    if (options->version) {
        std::cout << "Tumbledale " << TUMBLEDALE_VERSION << '\n';
        return 0;
    }
    if (options->listScenes) {
        for (const SceneRow& row : schoolTrip().scenes) {
            std::cout << row.scene;
            // A map number of 0 leaves the scene alone on its line.
            if (row.mapNumber != 0) {
                std::cout << ' ' << row.mapNumber << ' ' << row.mapPlace.x << ' ' << row.mapPlace.y;
            }
            std::cout << '\n';
        }
        return 0;
    }
    const std::string assets = locateAssets(options->assets, argv[0], problem);
    if (assets.empty()) {
        std::cerr << argv[0] << ": " << problem << '\n';
        return 2;
    }
    if (options->listFirstPictures) {
        std::cout << listFirstPictures(schoolTrip(), assets);
        return 0;
    }
    return options->headless ? runHeadless(*options, assets) : runWindow(*options, assets);
}
