#include "PngBytes.h"

#include <stdexcept>

namespace testing_support {

namespace {

std::uint32_t crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xffffffff;
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
        }
    }
    return ~crc;
}

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::string bigEndian(std::uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string pngChunk(const std::string& type, const std::string& content)
{
    return bigEndian(static_cast<std::uint32_t>(content.size())) + type + content + bigEndian(crc32(type + content));
}

std::string damagedPictureData(std::string png, bool checksStillPass)
{
    const std::size_t type = png.find("IDAT");
    if (type == std::string::npos || type < 4) {
        throw std::invalid_argument("no picture data in the PNG");
    }
    const std::uint32_t length = bigEndianAt(png, type - 4);
    if (length < 3) {
        throw std::invalid_argument("the PNG's picture data is too short to damage");
    }
    // The header of the first deflate block, past the two bytes of zlib's own:
    // damage there stops inflate. (Damage further in can decode to other
    // pixels, which only the final check of the data notices, and libpng lets
    // that pass with a warning.)
    png[type + 6] ^= 0x55;
    if (checksStillPass) {
        png.replace(type + 4 + length, 4, bigEndian(crc32(png.substr(type, 4 + length))));
    }
    return png;
}

} // namespace testing_support
