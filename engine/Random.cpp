/*
 * Draws integers and floats from one shared generator, so a draw of either kind moves the other's
 * sequence on.
 */
#include "Random.h"

#include <random>
#include <utility>

namespace engine {

namespace {
std::mt19937& generator()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
} // namespace

int random(int low, int high)
{
    // The distribution requires low <= high; random(6, 1) draws from 1 to 6.
    if (low > high) {
        std::swap(low, high);
    }
    return std::uniform_int_distribution<int>(low, high)(generator());
}

float random01()
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator());
}

void setRandomSeed(std::uint32_t seed) { generator().seed(seed); }

} // namespace engine
