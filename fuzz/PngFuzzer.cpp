// Any bytes as a picture, decoded as the texture cache decodes them.
#include "engine/Image.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

std::uint32_t bigEndianAt(const unsigned char* bytes)
{
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

// Every whole chunk's check made to pass, as in a file broken on purpose:
// otherwise nearly every change would stop at the checks, and the decoder
// behind them would go untried.
void passEveryCheck(std::vector<unsigned char>& data)
{
    constexpr std::size_t kSignature = 8, kFraming = 12;
    for (std::size_t at = kSignature; data.size() >= at + kFraming;) {
        const std::uint32_t length = bigEndianAt(&data[at]);
        if (length > data.size() - at - kFraming) {
            return;
        }
        const auto crc = static_cast<std::uint32_t>(crc32(0, &data[at + 4], static_cast<uInt>(length + 4)));
        unsigned char* check = &data[at + 8 + length];
        for (int i = 0; i < 4; ++i) {
            check[i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        }
        at += kFraming + length;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    // Half the inputs as they come, so that the checks themselves are tried too.
    if (size > 0 && data[size - 1] % 2 == 0) {
        passEveryCheck(bytes);
    }
    engine::Image image;
    std::string problem;
    if (engine::decodePng(bytes, image, problem) &&
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        __builtin_trap(); // a picture whose pixels do not fill its size
    }
    return 0;
}
