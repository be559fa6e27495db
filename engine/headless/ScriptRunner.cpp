/*
 * Turns each script line into words, the words into a checked closure, and runs that closure
 * against the harness. Parsing and acting are kept apart: `parse` validates built-in commands and
 * captures their converted values, so `check` can drop the closure while `play` calls it. The
 * launch flag and the command count live in the runner, so they carry over from one line, and one
 * `run`, to the next.
 */
#include "ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace engine::headless {

namespace {

// `words` still has the command's name in front, so it must not be empty: the subtraction is
// unsigned and would wrap.
void expectArguments(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() - 1 != count) {
        throw ScriptError("\"" + words[0] + "\" takes " + std::to_string(count) + " argument" +
                          (count == 1 ? "" : "s"));
    }
}

} // namespace

ScriptRunner::ScriptRunner(Harness& harness, Launcher launch) : harness_(harness), launch_(std::move(launch)) {}

// A repeated name replaces the earlier command. A built-in name has no effect here, since `parse`
// looks in this map last.
void ScriptRunner::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

int ScriptRunner::number(const std::string& text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Empty text leaves `end` on the terminator and would pass as 0, hence its own test; "12x"
    // stops at the x. A value too big for a long is clamped to its limit, which the range test
    // then refuses for the bounds used here.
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
    // strtof accepts "inf" and "nan" and turns overflow into infinity, so the text test alone
    // would let them through.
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
    // The bound is where rounding would first give 100,000,001 frames, about 1,666,666.675
    // seconds.
    if (seconds >= kMostSeconds) {
        throw ScriptError("\"" + text + "\" seconds is more than " + std::to_string(kMostFrames) + " frames");
    }
    // Rounds to the nearest frame: 0.01 s is 0.6 and runs one, 0.008 s is 0.48 and runs none.
    return static_cast<int>(std::lround(seconds * 60));
}

ScriptRunner::Step ScriptRunner::parse(const std::vector<std::string>& words, bool firstCommand)
{
    const std::string& name = words[0];
    Harness& h = harness_;
    if (name == "start") {
        if (!firstCommand) {
            throw ScriptError("\"start\" can only be the first command");
        }
        expectArguments(words, 1);
        return [this, scene = words[1]] {
            launch_(scene);
            // Set only once the launcher returns, so a scene it refuses with an exception does not
            // count as launched.
            launched_ = true;
        };
    }
    if (name == "frames") {
        expectArguments(words, 1);
        // The capture is evaluated while parsing, so a bad count throws before any step exists.
        return [&h, count = number(words[1], 0, kMostFrames)] { h.frames(count); };
    }
    if (name == "seconds") {
        expectArguments(words, 1);
        return [&h, count = framesOfSeconds(words[1])] { h.frames(count); };
    }
    if (name == "down" || name == "move" || name == "up") {
        expectArguments(words, 3);
        const int id = number(words[1], 0, 9);
        const float x = coordinate(words[2]), y = coordinate(words[3]);
        if (name == "down") {
            return [&h, id, x, y] { h.down(id, x, y); };
        }
        if (name == "move") {
            return [&h, id, x, y] { h.move(id, x, y); };
        }
        return [&h, id, x, y] { h.up(id, x, y); };
    }
    if (name == "cancel") {
        expectArguments(words, 1);
        return [&h, id = number(words[1], 0, 9)] { h.cancel(id); };
    }
    if (name == "tap") {
        expectArguments(words, 2);
        return [&h, x = coordinate(words[1]), y = coordinate(words[2])] { h.tap(x, y); };
    }
    if (name == "drag") {
        expectArguments(words, 5);
        const float x1 = coordinate(words[1]), y1 = coordinate(words[2]);
        const float x2 = coordinate(words[3]), y2 = coordinate(words[4]);
        return [&h, x1, y1, x2, y2, steps = number(words[5], 1, 100'000)] { h.drag(x1, y1, x2, y2, steps); };
    }
    if (name == "key") {
        expectArguments(words, 1);
        if (words[1] == "back") {
            return [&h] { h.key(KeyCode::Back); };
        }
        if (words[1] == "menu") {
            return [&h] { h.key(KeyCode::Menu); };
        }
        throw ScriptError("unknown key \"" + words[1] + "\" (back or menu)");
    }
    if (name == "background" || name == "foreground" || name == "dump") {
        expectArguments(words, 0);
        if (name == "background") {
            return [&h] { h.background(); };
        }
        if (name == "foreground") {
            return [&h] { h.foreground(); };
        }
        return [&h] { h.dump(); };
    }
    if (name == "shot") {
        expectArguments(words, 1);
        return [&h, path = words[1]] {
            std::string problem;
            // Known only when the step runs, so `check` cannot report it.
            if (!h.shot(path, problem)) {
                throw ScriptError("cannot write the shot \"" + path + "\": " + problem);
            }
        };
    }
    if (auto command = commands_.find(name); command != commands_.end()) {
        // The words are copied, name included at index 0, but the command is held by reference to
        // its map entry, which stays put when others are added.
        return [&run = command->second, words] { run(words); };
    }
    throw ScriptError("unknown command \"" + name + "\"");
}

std::vector<std::string> ScriptRunner::wordsOf(const std::string& line)
{
    // The number readers stop at a NUL, so "5", NUL, "x" would otherwise pass as 5.
    if (line.find('\0') != std::string::npos) {
        throw ScriptError("the line holds a NUL byte");
    }
    // With no `#`, find gives npos and the whole line is kept. A `#` inside a word cuts it there.
    std::istringstream split(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    return words;
}

void ScriptRunner::check(const std::string& line)
{
    if (const std::vector<std::string> words = wordsOf(line); !words.empty()) {
        // Passing true accepts `start` on any line, as no position is tracked here.
        parse(words, true);
    }
}

bool ScriptRunner::play(const std::string& line)
{
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) {
        return false;
    }
    // Counted before parsing, and blank or comment lines are not, so `start` may follow comments.
    ++commandsRead_;
    // Any command but `start` comes after the normal launch.
    if (words[0] != "start") {
        // Comes before parsing, so even a mistaken command launches the game.
        finish();
    }
    parse(words, commandsRead_ == 1)();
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
