// Stands in for the SFML baseline in a build that found no SFML, so that
// the run says so instead of leaving the comparison silently out.
#include <benchmark/benchmark.h>

namespace bench {

namespace {
void SfmlVertexArray(benchmark::State& state)
{
    state.SkipWithError("SFML graphics was not found when this was built (install libsfml-dev and configure again)");
}
} // namespace

BENCHMARK(SfmlVertexArray)->ArgName("sprites")->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
