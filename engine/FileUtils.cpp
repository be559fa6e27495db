#include "FileUtils.h"

#include "Log.h"
#include "Trace.h"

#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

namespace engine {
namespace files {

namespace {
std::string root = "assets";
// The files of this asset tree already named in the log.
std::set<std::string> reported;
} // namespace

void setAssetRoot(const std::string& directory)
{
    root = directory;
    reported.clear();
}

bool firstReportOf(const std::string& assetPath) { return reported.insert(assetPath).second; }
const std::string& assetRoot() { return root; }

std::string fullPath(const std::string& assetPath)
{
    if (!assetPath.empty() && assetPath.front() == '/') {
        return assetPath;
    }
    if (root.empty()) {
        return assetPath;
    }
    return root.back() == '/' ? root + assetPath : root + "/" + assetPath;
}

std::optional<std::vector<unsigned char>> read(const std::string& assetPath)
{
    const std::string path = fullPath(assetPath);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool exists(const std::string& assetPath)
{
    struct stat info {};
    return stat(fullPath(assetPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string directoryOf(const std::string& assetPath)
{
    const auto slash = assetPath.rfind('/');
    return slash == std::string::npos ? std::string() : assetPath.substr(0, slash + 1);
}

} // namespace files

void reportAssetProblem(const std::string& assetPath, const std::string& problem)
{
    if (!files::firstReportOf(assetPath)) {
        return;
    }
    log("cannot load \"%s\": %s", assetPath.c_str(), problem.c_str());
    trace::emit("asset", {{"path", assetPath}, {"problem", problem}});
}

} // namespace engine
