/*
 * Finds the assets folder by looking for the title's picture in it. A requested folder is judged
 * alone, with no fallback; without one, places relative to the running program are tried in order.
 * An empty result means failure.
 */
#include "AssetLocator.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The title's picture, in either of its forms: an installed tree holds
// only the packed ones.
bool holdsTheGame(const fs::path& folder)
{
    // With an error code, a path that cannot be examined counts as not holding the game instead of
    // throwing.
    std::error_code ignored;
    return fs::is_regular_file(folder / "main" / "bg.packed", ignored) ||
           fs::is_regular_file(folder / "main" / "bg.png", ignored);
}

fs::path programFolder(const char* argv0)
{
    // The link names the running binary even when it was started through PATH; argv[0], resolved
    // against the working directory, serves only when the link cannot be read.
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        self = fs::absolute(argv0, error);
    }
    return self.parent_path();
}

// Why the folder asked for cannot be used; empty when it can.
std::string whatIsWrongWith(const fs::path& folder)
{
    std::error_code ignored;
    if (!fs::exists(folder, ignored)) {
        return "there is no such folder";
    }
    if (!fs::is_directory(folder, ignored)) {
        return "it is not a folder";
    }
    if (!holdsTheGame(folder)) {
        return "it does not hold the game's pictures (main/bg.png is missing)";
    }
    return {};
}

} // namespace

std::string locateAssets(const std::string& requested, const char* argv0, std::string& problem)
{
    if (!requested.empty()) {
        problem = whatIsWrongWith(requested);
        if (!problem.empty()) {
            problem = "the assets folder \"" + requested + "\" cannot be used: " + problem;
            return {};
        }
        return requested;
    }
    const fs::path here = programFolder(argv0);
    const std::vector<fs::path> candidates = {here / "assets", here / TUMBLEDALE_ASSETS_FROM_PROGRAM};
    for (const fs::path& candidate : candidates) {
        if (holdsTheGame(candidate)) {
            // Resolves links and "..": /opt/bin/../share/tumbledale/assets becomes
            // /opt/share/tumbledale/assets.
            return fs::weakly_canonical(candidate).string();
        }
    }
    problem = "cannot find the game's pictures and sounds; say where with --assets DIR";
    return {};
}
