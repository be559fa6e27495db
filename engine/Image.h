#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: rows from the top, four bytes a pixel (RGBA, straight alpha).
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// The largest side a picture may have: what the renderer in use can take as
// a texture, and never more than 4096.
inline constexpr int kLargestPictureSide = 4096;
void limitPictureSide(int largestTextureSide);
int largestPictureSide();

// Reads the size from PNG data's header, and whether the data can be the
// picture it claims: on failure returns false and says why in `problem`. A
// picture larger than the largest side, claiming more pixels than its data
// can hold, cut short or with a chunk that fails its check is refused here,
// before anything is allocated for it. Data that passes can still fail to
// decode only if it was made so on purpose: its checks were computed over
// broken contents.
bool readPngSize(const std::vector<unsigned char>& data, int& width, int& height, std::string& problem);
// Decodes PNG data, after the checks of readPngSize; on failure returns
// false and says why in `problem`.
bool decodePng(const std::vector<unsigned char>& data, Image& image, std::string& problem);
// The same for data that readPngSize has accepted already: its chunks are
// not checked again.
bool decodeAcceptedPng(const std::vector<unsigned char>& data, Image& image, std::string& problem);
// Whether every pixel of the picture is fully opaque (false for no pixels).
bool isFullyOpaque(const Image& image);
bool writePng(const std::string& filePath, const Image& image, std::string& problem);

} // namespace engine
