#include "ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

namespace engine::headless {

namespace {

void expectArguments(const std::vector<std::string>& words, std::size_t count)
{
    if (words.size() - 1 != count) {
        throw ScriptError(ScriptRunner::quoted(words[0]) + " takes " + std::to_string(count) + " argument" +
                          (count == 1 ? "" : "s"));
    }
}

// The length of the UTF-8 sequence that starts with `lead`, 0 for a byte
// that cannot start one.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if (lead >= 0xc2 && lead <= 0xdf) return 2;
    if (lead >= 0xe0 && lead <= 0xef) return 3;
    if (lead >= 0xf0 && lead <= 0xf4) return 4;
    return 0;
}

// What makes the bytes something other than a line of text, if anything:
// control bytes but the tab and a carriage return (of a line ended the
// Windows way), or bytes that are not UTF-8.
std::optional<std::string> notText(const std::string& line)
{
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        if (byte == '\0') {
            return "it holds a NUL byte";
        }
        if ((byte < ' ' && byte != '\t' && byte != '\r') || byte == 0x7f) {
            char text[48];
            std::snprintf(text, sizeof text, "it holds the control byte 0x%02x", byte);
            return text;
        }
        const std::size_t length = sequenceLength(byte);
        bool whole = length != 0 && at + length <= line.size();
        for (std::size_t i = 1; whole && i < length; ++i) {
            whole = (static_cast<unsigned char>(line[at + i]) & 0xc0) == 0x80;
        }
        // Overlong forms and UTF-16 halves are not UTF-8 either.
        if (whole && length == 3) {
            const auto second = static_cast<unsigned char>(line[at + 1]);
            whole = !(byte == 0xe0 && second < 0xa0) && !(byte == 0xed && second >= 0xa0);
        } else if (whole && length == 4) {
            const auto second = static_cast<unsigned char>(line[at + 1]);
            whole = !(byte == 0xf0 && second < 0x90) && !(byte == 0xf4 && second >= 0x90);
        }
        if (!whole) {
            return "it is not UTF-8";
        }
        at += length;
    }
    return std::nullopt;
}

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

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
        if (line.size() == ScriptRunner::kLongestLine) {
            return LineRead::TooLong;
        }
        line.push_back(byte);
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

// What is wrong with a line cut short at kLongestLine bytes: that it is not
// text, when it is not (which says more than its length does), else its length.
std::string tooLong(const std::string& start)
{
    // The last character may have been cut in two.
    std::size_t whole = start.size();
    for (std::size_t back = 1; back <= 3 && back <= start.size(); ++back) {
        const auto byte = static_cast<unsigned char>(start[start.size() - back]);
        if ((byte & 0xc0) != 0x80) {
            if (sequenceLength(byte) > back) {
                whole = start.size() - back;
            }
            break;
        }
    }
    if (const std::optional<std::string> problem = notText(start.substr(0, whole))) {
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
    // Cut between characters, not inside one.
    std::size_t cut = kLongestQuote;
    while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xc0) == 0x80) {
        --cut;
    }
    return "\"" + word.substr(0, cut) + "...\" (cut short)";
}

ScriptRunner::ScriptRunner(Harness& harness, Launcher launch) : harness_(harness), launch_(std::move(launch)) {}

void ScriptRunner::addCommand(const std::string& name, Command command) { commands_[name] = std::move(command); }

int ScriptRunner::number(const std::string& text, int low, int high)
{
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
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
    if (seconds >= kMostSeconds) {
        throw ScriptError(quoted(text) + " seconds is more than " + std::to_string(kMostFrames) + " frames");
    }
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
            throw ScriptError("the shot " + quoted(words[1]) + " would be written outside the shots folder");
        }
        return [&h, path = words[1]] {
            std::string problem;
            if (!h.shot(path, problem)) {
                throw ScriptError("cannot write the shot " + quoted(path) + ": " + problem);
            }
        };
    }
    if (auto command = commands_.find(name); command != commands_.end()) {
        return [&run = command->second, words] { run(words); };
    }
    throw ScriptError("unknown command " + quoted(name));
}

std::vector<std::string> ScriptRunner::wordsOf(const std::string& line)
{
    if (const std::optional<std::string> problem = notText(line)) {
        throw ScriptError("the line is not text: " + *problem);
    }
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
        parse(words, true);
    }
}

bool ScriptRunner::play(const std::string& line)
{
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) {
        return false;
    }
    ++commandsRead_;
    // Any command but `start` comes after the normal launch.
    if (words[0] != "start") {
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
    std::int64_t lineNumber = 0;
    for (LineRead read; (read = readLine(script, line)) != LineRead::End;) {
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with(kByteOrderMark)) {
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
