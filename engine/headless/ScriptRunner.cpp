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
        harness_.frames(number(words[1], 0, 100'000'000));
    } else if (name == "seconds") {
        expectArguments(words, 1);
        const float seconds = coordinate(words[1]);
        if (seconds < 0) {
            throw ScriptError("seconds cannot be negative");
        }
        harness_.seconds(seconds);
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

bool ScriptRunner::run(std::istream& script, std::ostream& errors, bool answerEachCommand)
{
    std::string line;
    int lineNumber = 0;
    std::int64_t commandsRead = 0;
    while (std::getline(script, line)) {
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        ++commandsRead;
        try {
            execute(words, commandsRead == 1);
        } catch (const ScriptError& error) {
            errors << "script line " << lineNumber << ": " << error.what() << '\n';
            return false;
        }
        if (answerEachCommand) {
            harness_.emit("done", {{"line", commandsRead}});
        }
    }
    if (!launched_) {
        launch_(std::nullopt);
        launched_ = true;
    }
    return true;
}

} // namespace engine::headless
