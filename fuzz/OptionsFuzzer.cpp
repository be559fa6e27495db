// Any bytes as the program's arguments: as a command line (arguments
// apart at NUL bytes), and, for inputs that start with "?", as a page's
// address whose settings the web page passes on (?no-ads&seed=3 becomes
// --no-ads --seed 3). Either way the options are read, or refused in one line.
#include "desktop/Options.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> commandLine(const std::string& input)
{
    std::vector<std::string> words;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\0', start), input.size());
        words.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::vector<std::string> pageSettings(const std::string& query)
{
    std::vector<std::string> words;
    for (std::size_t start = 1; start <= query.size();) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string setting = query.substr(start, end - start);
        const std::size_t equals = setting.find('=');
        words.push_back("--" + setting.substr(0, equals));
        if (equals != std::string::npos && equals + 1 < setting.size()) {
            words.push_back(setting.substr(equals + 1));
        }
        start = end + 1;
    }
    return words;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words = input.starts_with("?") ? pageSettings(input) : commandLine(input);
    words.insert(words.begin(), "tumbledale");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::string problem;
    const std::optional<Options> options = parseOptions(static_cast<int>(words.size()), argv.data(), problem);
    if (!options && (problem.empty() || problem.find('\n') != std::string::npos)) {
        __builtin_trap(); // a refusal that does not say why in one line
    }
    if (options && options->headless && options->script.empty() && !options->monkey) {
        __builtin_trap(); // a headless run with nothing to play
    }
    if (options && !options->headless && options->monkey) {
        __builtin_trap(); // the monkey in a window
    }
    if (options && !options->trace.empty() && options->script.empty() && !options->monkey) {
        __builtin_trap(); // a trace of nothing played
    }
    if (options && (options->events < 1 || options->events > 1'000'000'000)) {
        __builtin_trap();
    }
    return 0;
}
