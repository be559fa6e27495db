#pragma once

#include "engine/Image.h"

#include <cstdint>
#include <string>

namespace testing_support {

// Packed pictures made or damaged byte by byte, for the tests of broken pictures.

std::string littleEndian(std::uint32_t value);
// The packed form of `image`, as the bake writes it, under the header's `version`.
std::string packedPicture(const engine::Image& image, std::uint32_t version = 1);
// The packed file with its check computed again over what follows the
// header, as a file made broken on purpose would be.
std::string passingItsCheck(std::string packed);
// The packed file with the first block of its frame damaged, its blocks
// still whole. With `checkStillPasses`, the file's check is computed again
// over the damage.
std::string damagedPackedPixels(std::string packed, bool checkStillPasses);

} // namespace testing_support
