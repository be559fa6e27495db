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

// Decodes PNG data; on failure returns false and says why in `problem`.
bool decodePng(const std::vector<unsigned char>& data, Image& image, std::string& problem);
bool writePng(const std::string& filePath, const Image& image, std::string& problem);

} // namespace engine
