#include "ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::headless {

namespace {

void expectArguments(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() - 1 != count) {
        throw ScriptError("\"" + words[0] + "\" takes " + std::to_string(count) + " argument" +
                          (count == 1 ? "" : "s"));
    }
}

} // namespace

ScriptRunner::ScriptRunner(Harness& harness, Launcher launch) : harness_(harness), launch_(std::move(launch)) {}

void ScriptRunner::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

int ScriptRunner::number(const std::string& text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < low || value > high) {
        throw ScriptError("\"" + text + "\" is not a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high));
    }
    return static_cast<int>(value);
}

float ScriptRunner::coordinate(const std::string& text)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(value)) {
        throw ScriptError("\"" + text + "\" is not a number");
    }
    return value;
}

int ScriptRunner::framesOfSeconds(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds)) {
        throw ScriptError("\"" + text + "\" is not a number");
    }
    if (seconds < 0) {
        throw ScriptError("seconds cannot be negative");
    }
    // The same limit as `frames`, so that no count of seconds wraps round
    // to nothing or runs for ever.
    constexpr double kMostSeconds = (kMostFrames + 0.5) / 60;
    if (seconds >= kMostSeconds) {
        throw ScriptError("\"" + text + "\" seconds is more than " + std::to_string(kMostFrames) + " frames");
    }
    return static_cast<int>(std::lround(seconds * 60));
}

void ScriptRunner::execute(const std::vector<std::string>& words, bool firstCommand)
{
    const std::string& name = words[0];
    if (name == "start") {
        if (!firstCommand) {
            throw ScriptError("\"start\" can only be the first command");
        }
        expectArguments(words, 1);
        launch_(words[1]);
        launched_ = true;
        return;
    }
    if (!launched_) {
        launch_(std::nullopt);
        launched_ = true;
    }
    if (name == "frames") {
        expectArguments(words, 1);
        harness_.frames(number(words[1], 0, kMostFrames));
    } else if (name == "seconds") {
        expectArguments(words, 1);
        harness_.frames(framesOfSeconds(words[1]));
    } else if (name == "down" || name == "move" || name == "up") {
        expectArguments(words, 3);
        const int id = number(words[1], 0, 9);
        const float x = coordinate(words[2]), y = coordinate(words[3]);
        if (name == "down") {
            harness_.down(id, x, y);
        } else if (name == "move") {
            harness_.move(id, x, y);
        } else {
            harness_.up(id, x, y);
        }
    } else if (name == "cancel") {
        expectArguments(words, 1);
        harness_.cancel(number(words[1], 0, 9));
    } else if (name == "tap") {
        expectArguments(words, 2);
        harness_.tap(coordinate(words[1]), coordinate(words[2]));
    } else if (name == "drag") {
        expectArguments(words, 5);
        harness_.drag(coordinate(words[1]), coordinate(words[2]), coordinate(words[3]), coordinate(words[4]),
                      number(words[5], 1, 100'000));
    } else if (name == "key") {
        expectArguments(words, 1);
        if (words[1] == "back") {
            harness_.key(KeyCode::Back);
        } else if (words[1] == "menu") {
            harness_.key(KeyCode::Menu);
        } else {
            throw ScriptError("unknown key \"" + words[1] + "\" (back or menu)");
        }
    } else if (name == "background") {
        expectArguments(words, 0);
        harness_.background();
    } else if (name == "foreground") {
        expectArguments(words, 0);
        harness_.foreground();
    } else if (name == "dump") {
        expectArguments(words, 0);
        harness_.dump();
    } else if (name == "shot") {
        expectArguments(words, 1);
        std::string problem;
        if (!harness_.shot(words[1], problem)) {
            throw ScriptError("cannot write the shot \"" + words[1] + "\": " + problem);
        }
    } else if (auto command = commands_.find(name); command != commands_.end()) {
        command->second(words);
    } else {
        throw ScriptError("unknown command \"" + name + "\"");
    }
}

bool ScriptRunner::play(const std::string& line)
{
    if (line.find('\0') != std::string::npos) {
        throw ScriptError("the line holds a NUL byte");
    }
    std::istringstream split(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        return false;
    }
    ++commandsRead_;
    execute(words, commandsRead_ == 1);
    return true;
}

void ScriptRunner::finish()
{
    if (!launched_) {
        launch_(std::nullopt);
        launched_ = true;
    }
}

bool ScriptRunner::run(std::istream& script, std::ostream& errors, bool answerEachCommand)
{
    std::string line;
    int lineNumber = 0;
    while (std::getline(script, line)) {
        ++lineNumber;
        bool played = false;
        try {
            played = play(line);
        } catch (const ScriptError& error) {
            errors << "script line " << lineNumber << ": " << error.what() << '\n';
            return false;
        }
        if (played && answerEachCommand) {
            harness_.emit("done", {{"line", commandsRead_}});
        }
    }
    finish();
    return true;
}

} // namespace engine::headless
