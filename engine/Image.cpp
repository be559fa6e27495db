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

namespace {

struct PngSource {
    const std::vector<unsigned char>& data;
    std::size_t at = 0;
};

void readFromSource(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->data.size() - source->at) {
        png_error(png, "the file ends inside its pixels");
    }
    std::copy_n(source->data.begin() + static_cast<std::ptrdiff_t>(source->at), length, out);
    source->at += length;
}

void failDecoding(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Eight bits a channel or fewer, in no colour space of its own: the simple
// API gives such a file's values as they stand, expanded to RGBA.
bool valuesStandAsTheyAre(png_structp png, png_infop info)
{
    constexpr png_uint_32 kColourSpace = PNG_INFO_gAMA | PNG_INFO_cHRM | PNG_INFO_sRGB | PNG_INFO_iCCP;
    return png_get_bit_depth(png, info) <= 8 && png_get_valid(png, info, kColourSpace) == 0;
}

void askForRgba(png_structp png, png_infop info)
{
    png_set_expand(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
}

enum class Reading { Decoded, Failed, NeedsColourSpace };

// libpng's own steps, for the option the simple API does not offer: every
// chunk's check has passed already, and the data's own checksum (a warning
// at most) costs a tenth of a decode. `pixels` and `rows` live in the
// caller, outside the jump an error makes.
Reading readAcceptedPng(const std::vector<unsigned char>& data, Image& image, std::vector<std::uint8_t>& pixels,
                        std::vector<png_bytep>& rows, std::string& problem)
{
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, failDecoding, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        problem = "out of memory for a PNG decoder";
        return Reading::Failed;
    }
    PngSource source{data};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        problem = "broken PNG data (" + message + ")";
        return Reading::Failed;
    }
    png_set_read_fn(png, &source, readFromSource);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);
    if (!valuesStandAsTheyAre(png, info)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return Reading::NeedsColourSpace;
    }
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    const auto side = static_cast<png_uint_32>(largestSide);
    if (width == 0 || height == 0 || width > side || height > side) {
        png_error(png, "a picture larger than it may be");
    }
    askForRgba(png, info);
    const std::size_t rowBytes = std::size_t(width) * 4;
    if (png_get_rowbytes(png, info) != rowBytes) {
        png_error(png, "rows of an unexpected length");
    }
    pixels.resize(rowBytes * height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        rows[y] = pixels.data() + rowBytes * y;
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return Reading::Decoded;
}

// Sixteen-bit values and colour spaces take the simple API's conversions.
bool decodeWithColourSpace(const std::vector<unsigned char>& data, Image& image, std::string& problem)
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

} // namespace

bool decodeAcceptedPng(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    switch (readAcceptedPng(data, image, pixels, rows, problem)) {
    case Reading::Decoded: image.pixels = std::move(pixels); return true;
    case Reading::NeedsColourSpace: return decodeWithColourSpace(data, image, problem);
    case Reading::Failed: break;
    }
    return false;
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
