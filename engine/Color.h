/*
 * Holds colours in two forms, 8-bit channels without alpha and float channels with alpha, and
 * converts the first into the second. Both are white by default.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B blue() { return {0, 0, 255}; }
    static constexpr Color3B yellow() { return {255, 255, 0}; }
    static constexpr Color3B red() { return {255, 0, 0}; }
    static constexpr Color3B green() { return {0, 255, 0}; }
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Explicit, so no colour changes form unnoticed. Channels are scaled from 0..255 to 0..1 (51
    // becomes 0.2); alpha is taken as given.
    explicit constexpr Color4F(Color3B c, float alpha = 1)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha)
    {
    }
    // Compares the floats exactly, without a tolerance.
    constexpr bool operator==(const Color4F&) const = default;
};

} // namespace engine
