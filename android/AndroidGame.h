#pragma once

#include "SurfaceRenderer.h"

#include "engine/FrameLoop.h"

#include <cstdint>
#include <memory>
#include <optional>

// The engine's side of the host activity: what its native methods do. The
// activity calls them all on the one thread that draws (its GL thread),
// passing its touches and keys there, so they never overlap.
//
// The game is launched when the first drawing surface is made, and plays a
// frame whenever the activity asks for one to be drawn, at the fixed step
// of the desktop's loop for the time that has passed since the last, and
// draws it in the GL context the activity has made current.
// Paused, it plays and draws nothing; resumed, it goes on where it stood.
// When the activity is destroyed the game ends, and a later surface
// launches it afresh.
class AndroidGame {
public:
    static AndroidGame& instance();

    // Sizes in the surface's pixels.
    void surfaceCreated(int width, int height);
    void surfaceChanged(int width, int height);
    // `frameTimeNanos`: the activity's clock when this frame is drawn.
    void drawFrame(std::int64_t frameTimeNanos);
    // Points in surface pixels from the top-left; ids are the activity's
    // pointer ids, of which 0 to 9 reach the game.
    void touchBegan(int id, float x, float y);
    void touchMoved(int id, float x, float y);
    void touchEnded(int id, float x, float y);
    void touchCancelled(int id);
    void backKey();
    void pause();
    void resume();
    void destroy();

private:
    AndroidGame() = default;
    void useSurface(int width, int height, bool madeAgain);

    bool launched_ = false;
    bool paused_ = false;
    std::optional<std::int64_t> lastFrame_;
    engine::FrameLoop frames_;
    std::unique_ptr<SurfaceRenderer> renderer_;
};
