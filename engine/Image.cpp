#include "Image.h"

#include <png.h>

namespace engine {

namespace {
constexpr int kLargestSide = 16384;
}

bool decodePng(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        problem = std::string("not a PNG picture (") + png.message + ")";
        return false;
    }
    if (png.width == 0 || png.height == 0 || png.width > kLargestSide || png.height > kLargestSide) {
        png_image_free(&png);
        problem = "picture size out of range";
        return false;
    }
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
        problem = std::string("broken PNG data (") + png.message + ")";
        png_image_free(&png);
        return false;
    }
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels = std::move(pixels);
    return true;
}

bool writePng(const std::string& filePath, const Image& image, std::string& problem)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, filePath.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        problem = png.message;
        return false;
    }
    return true;
}

} // namespace engine
