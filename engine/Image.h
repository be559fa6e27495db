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

// Decodes PNG data; on failure returns false and says why in `problem`. A
// picture larger than the largest side, or claiming more pixels than its
// data can hold, is refused before anything is allocated for it.
bool decodePng(const std::vector<unsigned char>& data, Image& image, std::string& problem);
bool writePng(const std::string& filePath, const Image& image, std::string& problem);

} // namespace engine
