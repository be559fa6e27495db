#pragma once

#include <cstdint>

namespace engine {

// A random integer from `low` to `high`, both included.
int random(int low, int high);
// A random float in [0, 1), drawn from the same sequence.
float random01();
void setRandomSeed(std::uint32_t seed);

} // namespace engine
