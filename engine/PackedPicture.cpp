/*
 * Checks packed pictures and decompresses them into RGBA images. readPackedSize makes all the
 * checks on the header and the frame, the cheap ones first, without allocating pixels.
 * decodeAcceptedPacked reads the same header again without checking it, so it must only be given
 * data that the first step has accepted; decodePacked runs the two in that order.
 */
#include "PackedPicture.h"

#include <zlib.h>
#include <zstd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace engine {

namespace {

constexpr char kMagic[4] = {'T', 'D', 'P', 'K'};
constexpr std::size_t kHeaderSize = 20;
// A zstd block of one repeated byte holds 128 kB in four bytes: a frame
// shorter than that ratio allows cannot hold the pixels its header claims.
constexpr std::size_t kLargestRatio = 32 * 1024;

// Puts the number together byte by byte, so neither the machine's byte order nor the alignment
// matters: 0, 1, 0, 0 gives 256. The caller must make sure that four bytes are there.
std::uint32_t littleEndianAt(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

// Widened before multiplying, so that the product is not worked out in int, where it could
// overflow.
std::size_t pixelBytes(int width, int height) { return std::size_t(width) * std::size_t(height) * 4; }

} // namespace

std::string packedPicturePath(const std::string& picturePath)
{
    const std::string png = ".png";
    // A bare ".png" has no name in front and gets no packed path. The comparison is
    // case-sensitive, so "bg.PNG" gets none either.
    if (picturePath.size() <= png.size() || picturePath.compare(picturePath.size() - png.size(), png.size(), png) != 0) {
        return {};
    }
    return picturePath.substr(0, picturePath.size() - png.size()) + ".packed";
}

bool readPackedSize(const std::vector<unsigned char>& data, int& width, int& height, std::string& problem)
{
    if (data.size() < kHeaderSize || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) {
        problem = "not a packed picture";
        return false;
    }
    const std::uint32_t version = littleEndianAt(&data[4]);
    if (version != kPackedPictureVersion) {
        problem = "a packed picture of version " + std::to_string(version) + ", where this game reads version " +
                  std::to_string(kPackedPictureVersion);
        return false;
    }
    const std::uint32_t claimedWidth = littleEndianAt(&data[8]), claimedHeight = littleEndianAt(&data[12]);
    const auto side = static_cast<std::uint32_t>(largestPictureSide());
    // Compared while still unsigned: a claimed side above the range of int could turn negative in
    // the cast and pass as small.
    if (claimedWidth == 0 || claimedHeight == 0 || claimedWidth > side || claimedHeight > side) {
        problem = "picture of " + std::to_string(claimedWidth) + " x " + std::to_string(claimedHeight) +
                  " pixels: larger than " + std::to_string(side) + " on a side";
        return false;
    }
    const int pictureWidth = static_cast<int>(claimedWidth), pictureHeight = static_cast<int>(claimedHeight);
    const unsigned char* frame = data.data() + kHeaderSize;
    const std::size_t frameSize = data.size() - kHeaderSize;
    // A 2048 x 2048 picture needs 16777216 bytes, so its frame must have at least 512.
    if (frameSize * kLargestRatio < pixelBytes(pictureWidth, pictureHeight)) {
        problem = "a file of " + std::to_string(data.size()) + " bytes cannot hold the " +
                  std::to_string(claimedWidth) + " x " + std::to_string(claimedHeight) + " pixels its header claims";
        return false;
    }
    // Checked over the packed bytes, as a PNG's chunks are, at once: zstd's
    // own checksum over the pixels made every decode half as slow again.
    if (crc32(0, frame, static_cast<uInt>(frameSize)) != littleEndianAt(&data[16])) {
        problem = "broken packed picture (its pixels fail their check)";
        return false;
    }
    // Finds the end of the frame from its block headers without decompressing, which shows up a
    // frame that is cut short.
    const std::size_t frameLength = ZSTD_findFrameCompressedSize(frame, frameSize);
    if (ZSTD_isError(frameLength)) {
        problem = std::string("broken packed picture (") + ZSTD_getErrorName(frameLength) + ")";
        return false;
    }
    if (frameLength != frameSize) {
        problem = "broken packed picture (more bytes after its pixels)";
        return false;
    }
    // For a frame that does not state its size, zstd returns a special huge value, which differs
    // from the expected count and is refused here too.
    if (ZSTD_getFrameContentSize(frame, frameSize) != pixelBytes(pictureWidth, pictureHeight)) {
        problem = "broken packed picture (its pixels are not the " + std::to_string(claimedWidth) + " x " +
                  std::to_string(claimedHeight) + " its header claims)";
        return false;
    }
    // The outputs are written only after the last check, so a refusal leaves the caller's values
    // as they were.
    width = pictureWidth;
    height = pictureHeight;
    return true;
}

bool decodeAcceptedPacked(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    const int width = static_cast<int>(littleEndianAt(&data[8])), height = static_cast<int>(littleEndianAt(&data[12]));
    std::vector<std::uint8_t> pixels(pixelBytes(width, height));
    // Each thread keeps its context: making one for every picture costs as
    // much as decoding a small one.
    thread_local const std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> context(ZSTD_createDCtx(), ZSTD_freeDCtx);
    if (!context) {
        throw std::bad_alloc();
    }
    const std::size_t made = ZSTD_decompressDCtx(context.get(), pixels.data(), pixels.size(), data.data() + kHeaderSize,
                                                 data.size() - kHeaderSize);
    if (ZSTD_isError(made) || made != pixels.size()) {
        problem = std::string("broken packed picture (") +
                  (ZSTD_isError(made) ? ZSTD_getErrorName(made) : "too few pixels") + ")";
        return false;
    }
    // The image is touched only on success, and takes over the buffer without a copy.
    image.width = width;
    image.height = height;
    image.pixels = std::move(pixels);
    return true;
}

bool decodePacked(const std::vector<unsigned char>& data, Image& image, std::string& problem)
{
    int width = 0, height = 0;
    return readPackedSize(data, width, height, problem) && decodeAcceptedPacked(data, image, problem);
}

} // namespace engine
