// The cost of decoding every packaged picture on one thread, from bytes
// already read: the PNGs, and their packed forms. Both give the same pixels
// (the engine's tests hold every pair to that).
#include "engine/Image.h"
#include "engine/PackedPicture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bench {

namespace {

namespace fs = std::filesystem;

// Walks the asset tree and reads each file whose last extension equals the argument, dot included,
// whole into memory. The match is exact, so ".png" takes "hero.png" but not "hero.PNG".
std::vector<std::vector<unsigned char>> filesEndingIn(const std::string& extension)
{
    std::vector<fs::path> paths;
    for (const auto& entry : fs::recursive_directory_iterator(TUMBLEDALE_ASSETS)) {
        if (entry.path().extension() == extension) {
            paths.push_back(entry.path());
        }
    }
    // Directory iteration promises no order; sorting makes each run decode the same files in the
    // same sequence.
    std::sort(paths.begin(), paths.end());
    std::vector<std::vector<unsigned char>> files;
    for (const fs::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

template <bool (*decode)(const std::vector<unsigned char>&, engine::Image&, std::string&)>
void decodeEvery(benchmark::State& state, const std::string& extension)
{
    // Files are read before the timing loop starts, so disk access stays out of the measured time.
    const std::vector<std::vector<unsigned char>> files = filesEndingIn(extension);
    double bytes = 0, pixelBytes = 0;
    for (const auto& file : files) {
        bytes += static_cast<double>(file.size());
    }
    for (auto _ : state) {
        // Starting again on each pass leaves the size of one pass in the counter, however many
        // iterations the library chooses to run.
        pixelBytes = 0;
        for (const auto& file : files) {
            engine::Image image;
            std::string problem;
            // The first picture that fails to decode ends the whole case with its message, before
            // the counters are set.
            if (!decode(file, image, problem)) {
                state.SkipWithError(problem.c_str());
                return;
            }
            pixelBytes += static_cast<double>(image.pixels.size());
            // Marks the pixels as used, so the optimiser cannot drop the decoding as work without
            // a result.
            benchmark::DoNotOptimize(image.pixels.data());
        }
    }
    state.counters["pictures"] = static_cast<double>(files.size());
    // A megabyte is a million bytes here: 2,500,000 bytes are reported as 2.5.
    state.counters["file MB"] = bytes / 1e6;
    state.counters["pixel MB"] = pixelBytes / 1e6;
}

void DecodeEveryPicture_Png(benchmark::State& state) { decodeEvery<engine::decodePng>(state, ".png"); }
void DecodeEveryPicture_Packed(benchmark::State& state) { decodeEvery<engine::decodePacked>(state, ".packed"); }

} // namespace

BENCHMARK(DecodeEveryPicture_Png)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DecodeEveryPicture_Packed)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace bench
