#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share: a throw-away asset tree holding a small
// atlas, and a log that keeps quiet.
namespace fuzzing {

// Points the engine at the tree (made once, removed at exit) and silences the log.
void useFuzzAssets();
// Only silences the log.
void quietLog();
// Writes the input as a file of the tree; its asset path.
std::string writeAsset(const std::string& name, const std::uint8_t* data, std::size_t size);

} // namespace fuzzing
