#pragma once

#include "AssetReader.h"

#include <string>

namespace engine {

// The packaged assets as files. The game names every file by its path inside
// the asset tree ("main/bg.png"); this turns it into a file on disk. It is
// the asset reader unless another is set (see AssetReader.h).
namespace files {

void setAssetRoot(const std::string& directory);
const std::string& assetRoot();

std::string fullPath(const std::string& assetPath);
// The asset's file, if it is a file of no more than `most` bytes: its size
// is asked before anything is read.
AssetBytes read(const std::string& assetPath, std::size_t most);
bool exists(const std::string& assetPath);
// Why a file on disk (a `fullPath`) cannot be read as an asset, in a few
// words: "file not found", "a folder, not a file", "a FIFO, not a file", or
// what the system says when it refuses to open it ("Permission denied").
std::string readProblem(const std::string& path);
// The folder part of an asset path, with its trailing slash ("main/" for "main/a.plist").
std::string directoryOf(const std::string& assetPath);

} // namespace files

// A file that could not be loaded: one log line and one trace event, naming it.
void reportAssetProblem(const std::string& assetPath, const std::string& problem);

} // namespace engine
