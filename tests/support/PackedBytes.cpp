/*
 * Builds packed pictures in memory and damages them on request. A packed file is a 20-byte header
 * (the mark TDPK, then version, width, height and check, four bytes each) followed by a zstd frame
 * of the pixels. The check covers only the frame, so passingItsCheck has to run after the frame's
 * last change.
 */
#include "support/PackedBytes.h"

#include <zlib.h>
// The size of a frame's header is among zstd's advanced functions.
#define ZSTD_STATIC_LINKING_ONLY
#include <zstd.h>

#include <stdexcept>

namespace testing_support {

namespace {
constexpr std::size_t kHeaderSize = 20;
}

std::string littleEndian(std::uint32_t value)
{
    std::string bytes;
    // The low byte goes first: 258 gives the bytes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes += static_cast<char>(value >> shift & 0xff);
    }
    return bytes;
}

std::string packedPicture(const engine::Image& image, std::uint32_t version)
{
    std::string frame(ZSTD_compressBound(image.pixels.size()), '\0');
    const std::size_t made = ZSTD_compress(frame.data(), frame.size(), image.pixels.data(), image.pixels.size(), 3);
    if (ZSTD_isError(made)) {
        throw std::runtime_error(ZSTD_getErrorName(made));
    }
    frame.resize(made);
    // The zero holds the check's place, so that the header is whole when passingItsCheck fills it
    // in.
    return passingItsCheck("TDPK" + littleEndian(version) + littleEndian(static_cast<std::uint32_t>(image.width)) +
                           littleEndian(static_cast<std::uint32_t>(image.height)) + littleEndian(0) + frame);
}

std::string passingItsCheck(std::string packed)
{
    if (packed.size() < kHeaderSize) {
        throw std::invalid_argument("no whole header to check");
    }
    const auto* frame = reinterpret_cast<const Bytef*>(packed.data() + kHeaderSize);
    const auto check = static_cast<std::uint32_t>(crc32(0, frame, static_cast<uInt>(packed.size() - kHeaderSize)));
    return packed.replace(16, 4, littleEndian(check));
}

std::string damagedPackedPixels(std::string packed, bool checkStillPasses)
{
    const std::size_t frameHeader = ZSTD_frameHeaderSize(packed.data() + kHeaderSize, packed.size() - kHeaderSize);
    const std::size_t block = kHeaderSize + frameHeader;
    constexpr int kCompressed = 2;
    // The error is tested first, since block means nothing after one. Bits 1 and 2 of a block's
    // three-byte header give its type; the byte after that header is the one changed.
    if (ZSTD_isError(frameHeader) || packed.size() < block + 4 || (packed[block] >> 1 & 3) != kCompressed) {
        throw std::invalid_argument("the packed picture has no compressed block to damage");
    }
    // The header of the block's literals, past the block's own header:
    // the frame's blocks stay whole, and decoding them fails.
    packed[block + 3] ^= 0x55;
    return checkStillPasses ? passingItsCheck(packed) : packed;
}

} // namespace testing_support
