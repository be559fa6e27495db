// The cost of one frame's updates in a busy scene: every sprite runs a
// never-ending sequence of moves, turns and fades, stepped by the director's
// own frame loop (timers, actions, the autorelease pool).
#include "EngineScene.h"
#include "Picture.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sequence.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// Lengths differ from sprite to sprite, so that rounds end on different
// frames, as they would in a level.
engine::Action* wanderAround(const Placement& placement, int index)
{
    const float pace = 0.5f + static_cast<float>(index % 7) / 10;
    const engine::Vec2 home(placement.x, placement.y);
    const engine::Vec2 away(kCanvasWidth - placement.x, kCanvasHeight - placement.y);
    return engine::RepeatForever::create(engine::Sequence::create({
        engine::MoveTo::create(pace, away),
        engine::RotateBy::create(pace / 2, 90),
        engine::FadeTo::create(pace / 2, 64),
        engine::MoveTo::create(pace, home),
        engine::RotateBy::create(pace / 2, -90),
        engine::FadeTo::create(pace / 2, placement.alpha),
    }));
}

void DirectorMainLoop(benchmark::State& state)
{
    engine::Director::destroyInstance();
    engine::Director& director = *engine::Director::getInstance();
    const auto atlas = engine::RefPtr<engine::Texture>::adopt(engine::Texture::create("bench/atlas", makeAtlas()));
    const std::vector<Placement> placements = placeSprites(static_cast<int>(state.range(0)));
    EngineScene built = buildEngineScene(atlas.get(), placements);
    director.runWithScene(built.scene);
    for (std::size_t i = 0; i < built.sprites.size(); ++i) {
        built.sprites[i]->runAction(wanderAround(placements[i], static_cast<int>(i)));
    }
    director.mainLoop();

    for (auto _ : state) {
        director.mainLoop();
    }
    state.counters["actions"] = static_cast<double>(director.getActionManager()->targetCount());

    engine::Director::destroyInstance();
}

} // namespace

BENCHMARK(DirectorMainLoop)->ArgName("nodes")->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace bench
