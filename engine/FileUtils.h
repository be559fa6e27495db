#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds the packaged assets. The game names every file by its path inside
// the asset tree ("main/bg.png"); this turns it into a file on disk.
namespace files {

void setAssetRoot(const std::string& directory);
const std::string& assetRoot();

std::string fullPath(const std::string& assetPath);
// The asset's bytes, or nothing when it cannot be read.
std::optional<std::vector<unsigned char>> read(const std::string& assetPath);
// The bytes of a file already found on disk (a `fullPath`).
std::optional<std::vector<unsigned char>> readFile(const std::string& path);
bool exists(const std::string& assetPath);
// Why `readFile` gave nothing for a file on disk (a `fullPath`), in a few
// words: "file not found", "a folder, not a file", "a FIFO, not a file", or
// what the system says when it refuses to open it ("Permission denied").
std::string readProblem(const std::string& path);
// The folder part of an asset path, with its trailing slash ("main/" for "main/a.plist").
std::string directoryOf(const std::string& assetPath);

} // namespace files

// A file that could not be loaded: one log line and one trace event, naming it.
void reportAssetProblem(const std::string& assetPath, const std::string& problem);

} // namespace engine
