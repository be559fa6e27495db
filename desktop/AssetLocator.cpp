#include "AssetLocator.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool holdsTheGame(const fs::path& folder)
{
    std::error_code ignored;
    return fs::is_regular_file(folder / "main" / "bg.png", ignored);
}

fs::path programFolder(const char* argv0)
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        self = fs::absolute(argv0, error);
    }
    return self.parent_path();
}

} // namespace

std::string locateAssets(const std::string& requested, const char* argv0)
{
    if (!requested.empty()) {
        return requested;
    }
    const fs::path here = programFolder(argv0);
    const std::vector<fs::path> candidates = {here / "assets",
                                              here / ".." / "assets",
                                              here / ".." / "share" / "tumbledale" / "assets",
                                              fs::path(TUMBLEDALE_INSTALLED_ASSETS),
                                              fs::path(TUMBLEDALE_SOURCE_ASSETS)};
    for (const fs::path& candidate : candidates) {
        if (holdsTheGame(candidate)) {
            return fs::weakly_canonical(candidate).string();
        }
    }
    return {};
}
