/*
 * Keeps one directory setting for the whole process and writes a drawn frame as a PNG inside it;
 * while no directory is set, saving does nothing.
 */
#include "Shots.h"

#include <cstdio>

namespace bench {

namespace {
std::string& directory()
{
    static std::string path;
    return path;
}
} // namespace

void setShotsDirectory(std::string path) { directory() = std::move(path); }

bool shotsWanted() { return !directory().empty(); }

void saveShot(const std::string& name, const engine::Image& image)
{
    if (!shotsWanted()) {
        return;
    }
    const std::string file = directory() + "/" + name + ".png";
    std::string problem;
    if (!engine::writePng(file, image, problem)) {
        std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), problem.c_str());
    }
}

} // namespace bench
