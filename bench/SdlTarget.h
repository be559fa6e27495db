#pragma once

#include "engine/OffscreenCanvas.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

struct SDL_Renderer;

// What the cases drawing through an SDL renderer share: the same kind of
// offscreen target, a name for the renderer that really drew, and a wait
// for the drawing to finish.
namespace bench {

// The canvas-sized target of the GL renderer when there is one; otherwise
// the case is skipped with the reason.
std::unique_ptr<engine::OffscreenCanvas> openCanvas(benchmark::State& state);

// The SDL driver, and for a GL one the GL renderer underneath:
// "opengles2 on llvmpipe (LLVM 15.0.6, 256 bits)".
std::string describeRenderer(SDL_Renderer* renderer);

// Reads one pixel back. The GL driver returns from draw calls before the
// pixels exist; the read waits for them, so the frame's whole cost is timed.
void waitForDrawing(SDL_Renderer* renderer);

} // namespace bench
