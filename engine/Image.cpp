#include "Image.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace engine {

namespace {

// Pictures are decoded on other threads too: set by the renderer, read by all.
std::atomic<int> largestSide = kLargestPictureSide;

// Deflate never packs more than 1032 bytes into one, and every row of a PNG
// holds at least a filter byte and one bit a pixel: a file shorter than that
// cannot hold the picture its header claims.
bool dataCanHold(std::size_t dataSize, std::uint32_t width, std::uint32_t height)
{
    constexpr std::uint64_t kDeflateRatio = 1032;
    const std::uint64_t leastRawBytes = std::uint64_t(height) * (1 + (std::uint64_t(width) + 7) / 8);
    return std::uint64_t(dataSize) * kDeflateRatio >= leastRawBytes;
}

std::uint32_t bigEndianAt(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Every chunk after the signature there in full and passing its check, up to
// the end chunk: a file cut short or damaged anywhere fails here, long before
// its pixels would be decoded.
bool chunksAreWhole(const std::vector<unsigned char>& data, std::string& problem)
{
    constexpr std::size_t kSignature = 8, kFraming = 12;
    std::size_t at = kSignature;
    while (true) {
        if (data.size() - at < kFraming) {
            problem = "broken PNG data (the file ends before its last chunk)";
            return false;
        }
        const std::uint32_t length = bigEndianAt(&data[at]);
        const std::string type(reinterpret_cast<const char*>(&data[at + 4]), 4);
        if (length > data.size() - at - kFraming) {
            problem = "broken PNG data (the file ends inside a chunk " + type + ")";
            return false;
        }
        const unsigned char* checked = &data[at + 4];
        const auto crc = static_cast<std::uint32_t>(crc32(0, checked, static_cast<uInt>(length + 4)));
        if (crc != bigEndianAt(checked + 4 + length)) {
            problem = "broken PNG data (a chunk " + type + " fails its check)";
            return false;
        }
        if (type == "IEND") {
            return true;
        }
        at += kFraming + length;
    }
}

} // namespace

void limitPictureSide(int largestTextureSide)
{
    largestSide = largestTextureSide > 0 ? std::min(largestTextureSide, kLargestPictureSide) : kLargestPictureSide;
}

int largestPictureSide() { return largestSide; }

namespace {

// Begins reading PNG data: true with its header read into `png`, which the
// caller then frees; false (freed) with the problem otherwise.
bool beginReading(const std::vector<unsigned char>& data, png_image& png, std::string& problem)
{
    png = png_image{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) {
        problem = std::string("not a PNG picture (") + png.message + ")";
        return false;
    }
    const auto side = static_cast<std::uint32_t>(largestSide);
    if (png.width == 0 || png.height == 0 || png.width > side || png.height > side) {
        png_image_free(&png);
        problem = "picture of " + std::to_string(png.width) + " x " + std::to_string(png.height) +
                  " pixels: larger than " + std::to_string(side) + " on a side";
        return false;
    }
    if (!dataCanHold(data.size(), png.width, png.height)) {
        png_image_free(&png);
        problem = "a file of " + std::to_string(data.size()) + " bytes cannot hold the " + std::to_string(png.width) +
                  " x " + std::to_string(png.height) + " pixels its header claims";
        return false;
    }
    return true;
}

} // namespace

bool readPngSize(const std::vector<unsigned char>& data, int& width, int& height, std::string& problem)
{
    png_image png;
    if (!beginReading(data, png, problem)) {
        return false;
    }
    width = static_cast<int>(png.width);
    height = static_cast<int>(png.height);
    png_image_free(&png);
    return chunksAreWhole(data, problem);
}

bool decodePng(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    int width = 0, height = 0;
    return readPngSize(data, width, height, problem) && decodeAcceptedPng(data, image, problem);
}

bool decodeAcceptedPng(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    png_image png;
    if (!beginReading(data, png, problem)) {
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

bool isFullyOpaque(const Image& image)
{
    if (image.pixels.empty()) {
        return false;
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) {
        if (image.pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

bool writePng(const std::string& filePath, const Image& image, std::string& problem)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    // Shots and test pictures are read back by our own tools, not shipped:
    // libpng's fast setting writes them three times as fast, some 3% larger.
    png.flags = PNG_IMAGE_FLAG_FAST;
    if (!png_image_write_to_file(&png, filePath.c_str(), 0, image.pixels.data(), 0, nullptr)) {
        problem = png.message;
        return false;
    }
    return true;
}

} // namespace engine
