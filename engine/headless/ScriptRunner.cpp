/*
 * Turns script text into calls on a Harness, one line at a time. `run` reads bounded lines and
 * hands each to `play`, which splits it into words, makes sure the game has been launched, and has
 * `parse` turn the words into a step that it calls at once. `check` goes the same way but drops
 * the step, so checking the words and acting on them must stay apart. A mistake travels as a
 * ScriptError up to `run`, which adds the line number and stops.
 */
#include "ScriptRunner.h"

#include "ScriptText.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace engine::headless {

namespace {

void expectArguments(const std::vector<std::string>& words, std::size_t count)
{
    // The command's own name is words[0] and is not counted, so `words` must not be empty: the
    // unsigned subtraction would wrap round.
    if (words.size() - 1 != count) {
        throw ScriptError(ScriptRunner::quoted(words[0]) + " takes " + std::to_string(count) + " argument" +
                          (count == 1 ? "" : "s"));
    }
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// With TooLong, `line` holds the first kLongestLine bytes and the rest of the line is still unread
// in the stream.
enum class LineRead { Line, End, TooLong };

// The next line, without its end; stops reading at kLongestLine bytes, so
// that a file with no line ends is never read whole.
LineRead readLine(std::istream& script, std::string& line)
{
    line.clear();
    for (char byte; script.get(byte);) {
        if (byte == '\n') {
            return LineRead::Line;
        }
        // Tested after the line end and before the byte is kept, so 4096 bytes followed by '\n'
        // are still a Line, and a 4097th byte makes it TooLong.
        if (line.size() == ScriptRunner::kLongestLine) {
            return LineRead::TooLong;
        }
        line.push_back(byte);
    }
    // A last line with no '\n' still counts; a blank line in the middle has already returned Line
    // above, so an empty one here is the end.
    return line.empty() ? LineRead::End : LineRead::Line;
}

// What is wrong with a line cut short at kLongestLine bytes: that it is not
// text, when it is not (which says more than its length does), else its length.
std::string tooLong(const std::string& start)
{
    // The limit may fall inside a character; the broken tail is left off so that good UTF-8 is not
    // reported as bad.
    const std::string_view whole(start.data(), script_text::cutBetweenCharacters(start, start.size()));
    if (const std::optional<std::string> problem = script_text::notText(whole)) {
        return "the line is not text: " + *problem;
    }
    return "the line is longer than " + std::to_string(ScriptRunner::kLongestLine) + " bytes; it starts " +
           ScriptRunner::quoted(start);
}

} // namespace

std::string ScriptRunner::quoted(const std::string& word)
{
    constexpr std::size_t kLongestQuote = 40;
    if (word.size() <= kLongestQuote) {
        return "\"" + word + "\"";
    }
    return "\"" + word.substr(0, script_text::cutBetweenCharacters(word, kLongestQuote)) + "...\" (cut short)";
}

ScriptRunner::ScriptRunner(Harness& harness, Launcher launch) : harness_(harness), launch_(std::move(launch)) {}

void ScriptRunner::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

int ScriptRunner::number(const std::string& text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The empty text needs its own test, since there `*end` is '\0' as after a good number. The
    // range is compared as a long, before the cast to int could lose anything.
    if (text.empty() || *end != '\0' || value < low || value > high) {
        throw ScriptError(quoted(text) + " is not a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high));
    }
    return static_cast<int>(value);
}

float ScriptRunner::coordinate(const std::string& text)
{
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof reads "nan" and "inf" as numbers, and turns "1e99" into infinity; isfinite refuses
    // all three.
    if (text.empty() || *end != '\0' || !std::isfinite(value)) {
        throw ScriptError(quoted(text) + " is not a number");
    }
    return value;
}

int ScriptRunner::framesOfSeconds(const std::string& text)
{
    char* end = nullptr;
    const double seconds = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(seconds)) {
        throw ScriptError(quoted(text) + " is not a number");
    }
    if (seconds < 0) {
        throw ScriptError("seconds cannot be negative");
    }
    // The same limit as `frames`, so that no count of seconds wraps round
    // to nothing or runs for ever.
    constexpr double kMostSeconds = (kMostFrames + 0.5) / 60;
    // Compared before rounding, so that lround never gets a value beyond its range. The half frame
    // matches the rounding: whatever stays below the limit comes to at most kMostFrames.
    if (seconds >= kMostSeconds) {
        throw ScriptError(quoted(text) + " seconds is more than " + std::to_string(kMostFrames) + " frames");
    }
    // To the nearest frame: 0.01 s is 0.6 and runs one frame, 0.005 s is 0.3 and runs none.
    return static_cast<int>(std::lround(seconds * 60));
}

// Throws for bad words while the step is being made, and touches the harness only when the step is
// called. Values are converted in the lambdas' captures, not their bodies, so that `check` finds
// the same mistakes. Needs at least one word.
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
            launched_ = true;
        };
    }
    if (name == "frames") {
        expectArguments(words, 1);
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
        throw ScriptError("unknown key " + quoted(words[1]) + " (back or menu)");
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
        // A relative path stays under the shots folder: a script cannot
        // reach out of it with "..".
        if (const std::filesystem::path path(words[1]);
            path.is_relative() && path.lexically_normal().begin()->string() == "..") {
            // "a/../../b.png" normalises to "../b.png" and is refused; "a/../b.png" becomes
            // "b.png" and passes.
            throw ScriptError("the shot " + quoted(words[1]) + " would be written outside the shots folder");
        }
        return [&h, path = words[1]] {
            std::string problem;
            if (!h.shot(path, problem)) {
                throw ScriptError("cannot write the shot " + quoted(path) + ": " + problem);
            }
        };
    }
    // Looked up after the built-in names, so an added command cannot replace one of those. It
    // receives all the words, its own name first.
    if (auto command = commands_.find(name); command != commands_.end()) {
        return [&run = command->second, words] { run(words); };
    }
    throw ScriptError("unknown command " + quoted(name));
}

std::vector<std::string> ScriptRunner::wordsOf(const std::string& line)
{
    if (const std::optional<std::string> problem = script_text::notText(line)) {
        throw ScriptError("the line is not text: " + *problem);
    }
    // `#` cuts even inside a word: "tap 5 6#x" gives "tap", "5", "6". Without one, find gives npos
    // and the whole line is kept. The split also drops the '\r' of a Windows line end.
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
        // Passed as the first command, so `start` is accepted here wherever the line stands in a
        // script.
        parse(words, true);
    }
}

bool ScriptRunner::play(const std::string& line)
{
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) {
        return false;
    }
    // Blank and comment lines have returned already, so `start` may follow them and still be the
    // first command.
    ++commandsRead_;
    // Any command but `start` comes after the normal launch.
    if (words[0] != "start") {
        finish();
    }
    // Parsed after the launch above, so a mistake in an opening command other than `start` is
    // reported with the game already running.
    parse(words, commandsRead_ == 1)();
    return true;
}

void ScriptRunner::finish()
{
    if (!launched_) {
        launch_(std::nullopt);
        // Set only once the launch has returned; one that throws leaves the game counted as not
        // launched.
        launched_ = true;
    }
}

bool ScriptRunner::run(std::istream& script, std::ostream& errors, bool answerEachCommand)
{
    std::string line;
    std::int64_t lineNumber = 0;
    for (LineRead read; (read = readLine(script, line)) != LineRead::End;) {
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with(kByteOrderMark)) {
            // Left in place, the mark would become part of the first word and make it an unknown
            // command.
            line.erase(0, kByteOrderMark.size());
        }
        bool played = false;
        try {
            if (read == LineRead::TooLong) {
                throw ScriptError(tooLong(line));
            }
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
