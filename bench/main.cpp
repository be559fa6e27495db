// Runs the engine's benchmarks. Besides the library's own flags it takes
// --shots=DIR, to leave a picture of each draw case's frame there.
#include "Shots.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    constexpr std::string_view shotsFlag = "--shots=";
    // The library rejects flags it does not know, so ours go first.
    std::vector<char*> arguments;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(shotsFlag)) {
            bench::setShotsDirectory(std::string(argument.substr(shotsFlag.size())));
        } else {
            arguments.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 1;
    }
#ifdef __OPTIMIZE__
    benchmark::AddCustomContext("engine_bench build", "optimised");
#else
    benchmark::AddCustomContext("engine_bench build", "NOT optimised: figures not comparable");
#endif
    // llvmpipe draws with this many threads (all cores when unset).
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
