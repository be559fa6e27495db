// Any bytes as a packed picture, decoded as the texture cache decodes them.
#include "engine/PackedPicture.h"

#include <zlib.h>

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);
    // Half the inputs with their check made to pass, as in a file broken on
    // purpose: otherwise nearly every change would stop at the check, and
    // the decoder behind it would go untried.
    constexpr std::size_t kHeaderSize = 20;
    if (size > kHeaderSize && data[size - 1] % 2 == 0) {
        const auto check = static_cast<std::uint32_t>(crc32(0, &bytes[kHeaderSize], static_cast<uInt>(size - kHeaderSize)));
        for (int i = 0; i < 4; ++i) {
            bytes[16 + i] = static_cast<unsigned char>(check >> (8 * i));
        }
    }
    engine::Image image;
    std::string problem;
    if (engine::decodePacked(bytes, image, problem) &&
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        __builtin_trap(); // a picture whose pixels do not fill its size
    }
    return 0;
}
