// Any bytes as a headless script, played on the real game and its assets:
// every command a fresh game is given, from its launch, for a few seconds
// of frames at most. Shots are only read, not taken: a script may name any
// path on the machine.
#include "desktop/HeadlessGame.h"

#include <cstdint>
#include <sstream>

namespace {

// Thrown between two frames once the input has had its frames.
struct OutOfFrames {};

constexpr int kMostFrames = 240;

// Whether the runner would read the line as a shot.
bool isShot(const std::string& line)
{
    std::string first;
    std::istringstream(line.substr(0, line.find('#'))) >> first;
    return first == "shot";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    int frames = 0;
    engine::headless::Harness::Options options;
    options.assetRoot = TUMBLEDALE_ASSETS;
    options.keepEvents = false;
    options.shotsDirectory = "/nonexistent";
    options.afterEachFrame = [&frames] {
        if (++frames >= kMostFrames) {
            throw OutOfFrames();
        }
    };
    HeadlessGame game(options);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    try {
        for (std::string line; std::getline(script, line);) {
            try {
                if (isShot(line)) {
                    game.runner().check(line);
                } else {
                    game.runner().play(line);
                }
            } catch (const engine::headless::ScriptError&) {
            }
        }
        game.runner().finish();
    } catch (const OutOfFrames&) {
    }
    return 0;
}
