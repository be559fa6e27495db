#include "Picture.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

struct Colour {
    float r, g, b;
};

void put(engine::Image& image, int x, int y, Colour colour, float alpha)
{
    std::uint8_t* pixel = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    pixel[0] = static_cast<std::uint8_t>(std::clamp(colour.r, 0.0f, 1.0f) * 255);
    pixel[1] = static_cast<std::uint8_t>(std::clamp(colour.g, 0.0f, 1.0f) * 255);
    pixel[2] = static_cast<std::uint8_t>(std::clamp(colour.b, 0.0f, 1.0f) * 255);
    pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
}

// Sky fading into a hill, with soft bands so that a wrong texture
// coordinate shows in a picture.
void paintBackground(engine::Image& atlas)
{
    for (int y = 0; y < kCanvasHeight; ++y) {
        const float t = static_cast<float>(y) / kCanvasHeight;
        for (int x = 0; x < kCanvasWidth; ++x) {
            const float hill = 420 + 60 * std::sin(x * 0.01f);
            const float band = 0.05f * std::sin(x * 0.05f + y * 0.03f);
            const Colour colour = y < hill ? Colour{0.45f + 0.3f * t + band, 0.7f + 0.2f * t, 0.95f}
                                           : Colour{0.3f + band, 0.65f - 0.2f * t, 0.25f};
            put(atlas, x, y, colour, 1);
        }
    }
}

// A disc with rings, a pale spoke pointing to the top of the picture (so a
// wrong turn shows) and an edge that fades over two pixels: every sprite
// has both opaque and see-through parts to blend.
void paintFrame(engine::Image& atlas, int frame)
{
    const Colour palette[kFrameCount] = {{0.95f, 0.3f, 0.3f}, {0.3f, 0.8f, 0.35f}, {0.3f, 0.45f, 0.95f},
                                         {0.95f, 0.85f, 0.25f}, {0.8f, 0.35f, 0.9f}, {0.25f, 0.85f, 0.9f}};
    const engine::Rect rect = frameRect(frame);
    const float centre = kFrameSize / 2.0f;
    for (int y = 0; y < kFrameSize; ++y) {
        for (int x = 0; x < kFrameSize; ++x) {
            const float dx = x + 0.5f - centre, dy = y + 0.5f - centre;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float alpha = (centre - 2 - distance) / 2;
            if (alpha <= 0) {
                continue;
            }
            const bool spoke = dy < -8 && std::abs(dx) < 6;
            const float rings = 0.75f + 0.25f * std::cos(distance * (0.2f + 0.05f * frame)) - dy / (4 * centre);
            const float shade = spoke ? 1.4f : rings;
            const Colour base = palette[frame];
            put(atlas, static_cast<int>(rect.getMinX()) + x, static_cast<int>(rect.getMinY()) + y,
                {base.r * shade, base.g * shade, base.b * shade}, alpha);
        }
    }
}

// A small generator of our own: the standard distributions may differ from
// one library to the next, and every run must place the same sprites.
class Dice {
public:
    float between(float low, float high)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t state_ = 20240611u;
};

} // namespace

engine::Image makeAtlas()
{
    engine::Image atlas;
    atlas.width = kAtlasSize;
    atlas.height = kAtlasSize;
    atlas.pixels.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize * 4, 0);
    paintBackground(atlas);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        paintFrame(atlas, frame);
    }
    return atlas;
}

engine::Rect backgroundRect() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

engine::Rect frameRect(int frame)
{
    // Frames keep a gap from each other and from the background, so that
    // smooth sampling at their edges picks up nothing of their neighbours.
    constexpr int kGap = 8;
    return {static_cast<float>(kGap + frame * (kFrameSize + kGap)), static_cast<float>(kCanvasHeight + kGap),
            kFrameSize, kFrameSize};
}

std::vector<Placement> placeSprites(int count)
{
    Dice dice;
    std::vector<Placement> placements(static_cast<std::size_t>(count));
    for (Placement& placement : placements) {
        placement.x = dice.between(40, kCanvasWidth - 40);
        placement.y = dice.between(40, kCanvasHeight - 40);
        placement.degrees = dice.between(0, 360);
        placement.scale = dice.between(0.8f, 1.2f);
        placement.alpha = static_cast<std::uint8_t>(dice.between(96, 240));
        placement.frame = static_cast<int>(dice.between(0, kFrameCount)) % kFrameCount;
    }
    return placements;
}

} // namespace bench
