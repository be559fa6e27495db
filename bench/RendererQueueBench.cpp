// What SdlRenderer does for a quad before SDL sees it: its checks, its
// batching and, when asked for, the count of the pixels it covers. The
// frame's end, where SDL and the GL driver draw, is not timed.
#include "SdlTarget.h"

#include "engine/RefPtr.h"
#include "engine/Texture.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// A thousand small sprites of one picture, some reaching past the edges.
std::vector<engine::Quad> scatteredQuads()
{
    std::vector<engine::Quad> quads;
    for (int i = 0; i < 1000; ++i) {
        const float left = static_cast<float>((i * 37) % 1000) - 20, bottom = static_cast<float>((i * 53) % 680) - 20;
        engine::Quad quad;
        quad.corners[0] = {left, bottom};
        quad.corners[1] = {left + 48, bottom + 6};
        quad.corners[2] = {left - 6, bottom + 48};
        quad.corners[3] = {left + 42, bottom + 54};
        quad.source = engine::Rect(0, 0, 8, 8);
        quad.colour = {255, 255, 255, 200};
        quads.push_back(quad);
    }
    return quads;
}

void RendererQueue(benchmark::State& state)
{
    auto canvas = openCanvas(state);
    if (!canvas) {
        return;
    }
    engine::SdlRenderer& renderer = canvas->renderer();
    renderer.countPixelsFilled(state.range(0) != 0);
    engine::Image image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 200)};
    const auto texture = engine::RefPtr<engine::Texture>::adopt(engine::Texture::create("bench/queue", std::move(image)));
    const std::vector<engine::Quad> quads = scatteredQuads();
    for (auto _ : state) {
        renderer.beginFrame();
        for (const engine::Quad& quad : quads) {
            renderer.drawQuad(*texture, quad, engine::BlendMode::Alpha);
        }
        state.PauseTiming();
        renderer.endFrame();
        waitForDrawing(renderer.sdl());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(quads.size()));
    state.counters["pixels_filled"] = renderer.pixelsFilled();
}

} // namespace

// A fixed number of frames: the untimed frame ends, where llvmpipe draws,
// would otherwise make the run long.
BENCHMARK(RendererQueue)->ArgName("counted")->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMicrosecond);

} // namespace bench
