/*
 * Maps asset paths to files under one shared root, reads them whole up to a limit, and puts
 * failures into words. Reading checks type and size before it opens anything, and its messages for
 * unreadable files come from a second look at the same path.
 */
#include "FileUtils.h"

#include "Log.h"
#include "Trace.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace files {

namespace {
// Relative, so until a root is set, files are looked for under the working directory.
std::string root = "assets";
}

void setAssetRoot(const std::string& directory) { root = directory; }
const std::string& assetRoot() { return root; }

std::string fullPath(const std::string& assetPath)
{
    // Only absolute paths pass unchanged. With the root "data", "main/a.png" becomes
    // "data/main/a.png", and a second call would put "data/" in front again.
    if (!assetPath.empty() && assetPath.front() == '/') {
        return assetPath;
    }
    if (root.empty()) {
        return assetPath;
    }
    return root.back() == '/' ? root + assetPath : root + "/" + assetPath;
}

AssetBytes read(const std::string& assetPath, std::size_t most)
{
    const std::string path = fullPath(assetPath);
    struct stat info {};
    // Other kinds are turned away before opening, because opening a FIFO would wait for a writer.
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {std::nullopt, readProblem(path)};
    }
    if (static_cast<std::uintmax_t>(info.st_size) > most) {
        return {std::nullopt, assets::tooLarge(most)};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, readProblem(path)};
    }
    // In one piece, the size being known; a file that grows meanwhile is
    // read on to its end, unless that end lies past `most`.
    std::vector<unsigned char> data(static_cast<std::size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A file that shrank since its size was asked gives fewer bytes; that short read also fails
    // the stream, so the loop below is skipped.
    data.resize(static_cast<std::size_t>(in.gcount()));
    while (in) {
        char more[64 * 1024];
        in.read(more, sizeof more);
        // The last piece is usually short or empty. It is added before the loop sees that the
        // stream has ended.
        data.insert(data.end(), more, more + in.gcount());
        if (data.size() > most) {
            return {std::nullopt, assets::tooLarge(most)};
        }
    }
    return {std::move(data), {}};
}

bool exists(const std::string& assetPath)
{
    struct stat info {};
    return stat(fullPath(assetPath).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string readProblem(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        // ENOTDIR means that something used as a folder in the path is not one, so the file cannot
        // exist either.
        return errno == ENOENT || errno == ENOTDIR ? "file not found" : std::strerror(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return "a folder, not a file";
    }
    if (S_ISFIFO(info.st_mode)) {
        return "a FIFO, not a file";
    }
    if (S_ISSOCK(info.st_mode)) {
        return "a socket, not a file";
    }
    if (!S_ISREG(info.st_mode)) {
        return "a device, not a file";
    }
    // A regular file shows its reason only when opened, so it is opened just for the error. If
    // that succeeds, only a general answer is left.
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::strerror(errno);
    }
    close(descriptor);
    return "it could not be read";
}

std::string directoryOf(const std::string& assetPath)
{
    const auto slash = assetPath.rfind('/');
    // Keeping the slash lets a file name be appended directly; "a.plist" gives an empty folder,
    // which works the same way.
    return slash == std::string::npos ? std::string() : assetPath.substr(0, slash + 1);
}

} // namespace files

void reportAssetProblem(const std::string& assetPath, const std::string& problem)
{
    log("cannot load \"%s\": %s", assetPath.c_str(), problem.c_str());
    trace::emit("asset", {{"path", assetPath}, {"problem", problem}});
}

} // namespace engine
