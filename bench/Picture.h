#pragma once

#include "engine/Geometry.h"
#include "engine/Image.h"

#include <cstdint>
#include <vector>

// The one picture every draw case makes, so their figures compare like with
// like: an atlas holding a full-canvas background and a row of sprite
// frames, and sprites scattered over it, turned, scaled and see-through.
namespace bench {

constexpr int kCanvasWidth = 960;
constexpr int kCanvasHeight = 640;
constexpr int kAtlasSize = 1024;
constexpr int kFrameSize = 120;
constexpr int kFrameCount = 6;

// Where a sprite sits, in canvas points with the origin at the bottom-left.
// Turned clockwise by `degrees` about its centre.
struct Placement {
    float x = 0;
    float y = 0;
    float degrees = 0;
    float scale = 1;
    std::uint8_t alpha = 255;
    int frame = 0;
};

engine::Image makeAtlas();
// Parts of the atlas in pixels, measured from its top-left corner.
engine::Rect backgroundRect();
engine::Rect frameRect(int frame);
// The same `count` placements on every call.
std::vector<Placement> placeSprites(int count);

} // namespace bench
