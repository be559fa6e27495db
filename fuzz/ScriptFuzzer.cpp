// Any bytes as a headless script, every line read as the runner reads it.
#include "FuzzAssets.h"

#include "engine/headless/Harness.h"
#include "engine/headless/ScriptRunner.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::useFuzzAssets();
    static engine::headless::Harness harness;
    static engine::headless::ScriptRunner runner(harness, [](const std::optional<std::string>&) {});
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(script, line);) {
        try {
            runner.check(line);
        } catch (const engine::headless::ScriptError&) {
        }
    }
    return 0;
}
