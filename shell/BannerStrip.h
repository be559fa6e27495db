#pragma once

#include "engine/Geometry.h"

// The host's banner lies along the top edge of the canvas, over the game:
// the desktop and the web page draw it there, a phone's host puts its own
// there. Touches on it never reach the game.
namespace banner_strip {

inline constexpr float kHeight = 50;

// The strip, on a canvas of that size.
constexpr engine::Rect on(engine::Size canvas)
{
    return {0, canvas.height - kHeight, canvas.width, kHeight};
}

} // namespace banner_strip
