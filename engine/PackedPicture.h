#pragma once

#include "Image.h"

#include <string>
#include <vector>

namespace engine {

// The packed form of a picture, which the bake writes beside every PNG it
// makes ("main/bg.png" beside "main/bg.packed"): a header of twenty bytes
// (the magic "TDPK", then the version, the width, the height and the CRC-32
// of the rest, each four bytes, least significant first) and one zstd frame
// of the RGBA pixels, rows from the top, that says its size. It decodes
// some ten times as fast as the PNG, to the same pixels.
inline constexpr unsigned kPackedPictureVersion = 1;

// The path of a picture's packed form, or "" for a path that has none (one
// not ending in ".png").
std::string packedPicturePath(const std::string& picturePath);

// Reads the size from packed data's header, and whether the data can be
// the picture it claims: a picture larger than the largest side, a header
// of another kind or version, data failing its check, or a frame that is
// cut short, followed by more bytes or holding other than that many pixels
// is refused here, before anything is allocated for it. Data that passes
// can still fail to decode only if it was made so on purpose: its check
// was computed over a broken frame.
bool readPackedSize(const std::vector<unsigned char>& data, int& width, int& height, std::string& problem);
// Decodes packed data that readPackedSize has accepted.
bool decodeAcceptedPacked(const std::vector<unsigned char>& data, Image& image, std::string& problem);
// Both steps.
bool decodePacked(const std::vector<unsigned char>& data, Image& image, std::string& problem);

} // namespace engine
