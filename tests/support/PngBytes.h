#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// PNG files made or damaged byte by byte, for the tests of broken pictures.

std::string bigEndian(std::uint32_t value);
// One chunk: its length, type, contents and check.
std::string pngChunk(const std::string& type, const std::string& content);
// The PNG file with the first block header of its picture data changed. With `checksStillPass`, the chunk's check is computed again over
// the damage, as a file made broken on purpose would be.
std::string damagedPictureData(std::string png, bool checksStillPass);

} // namespace testing_support
