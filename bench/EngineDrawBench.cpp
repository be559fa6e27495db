// The engine's whole drawing path for one frame: the scene graph's visit,
// the sprites' quads, SdlRenderer's batching into SDL_RenderGeometry, and
// the GL driver's work until the pixels are there.
#include "EngineScene.h"
#include "Picture.h"
#include "SdlTarget.h"
#include "Shots.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

void drawFrame(engine::Director& director, engine::OffscreenCanvas& canvas)
{
    canvas.renderer().beginFrame();
    director.drawScene(canvas.renderer());
    canvas.renderer().endFrame();
    waitForDrawing(canvas.renderer().sdl());
}

void EngineSceneGraph(benchmark::State& state)
{
    auto canvas = openCanvas(state);
    if (!canvas) {
        return;
    }
    engine::Director::destroyInstance();
    engine::Director& director = *engine::Director::getInstance();
    const auto atlas = engine::RefPtr<engine::Texture>::adopt(engine::Texture::create("bench/atlas", makeAtlas()));
    director.runWithScene(buildEngineScene(atlas.get(), placeSprites(static_cast<int>(state.range(0)))).scene);

    // The first frame uploads the atlas; it is not part of the cost of a frame.
    drawFrame(director, *canvas);
    if (shotsWanted()) {
        engine::Image picture;
        canvas->snapshot(picture);
        saveShot("engine-" + std::to_string(state.range(0)), picture);
    }
    for (auto _ : state) {
        drawFrame(director, *canvas);
    }
    state.counters["draw_calls"] = canvas->renderer().drawCalls();
    state.SetLabel(describeRenderer(canvas->renderer().sdl()));

    engine::Director::destroyInstance();
}

} // namespace

BENCHMARK(EngineSceneGraph)->ArgName("sprites")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
