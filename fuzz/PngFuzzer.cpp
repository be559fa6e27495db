// Any bytes as a picture, decoded as the texture cache decodes them.
#include "engine/Image.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    std::string problem;
    if (engine::decodePng(std::vector<unsigned char>(data, data + size), image, problem) &&
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        __builtin_trap(); // a picture whose pixels do not fill its size
    }
    return 0;
}
