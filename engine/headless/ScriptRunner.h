#pragma once

#include "Harness.h"

#include <functional>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::headless {

// A mistake in a script; the runner names the line it is on.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a script, one command a line, and plays it through a harness.
//
//   start SCENE            first line only: run SCENE instead of the normal launch
//   frames N | seconds S   run N frames, or round(S x 60); at most kMostFrames
//   down|move|up ID X Y    touch ID (0 to 9) at canvas point X Y
//   cancel ID              the system cancels touch ID
//   tap X Y                down, a frame, up, a frame
//   drag X1 Y1 X2 Y2 STEPS down, STEPS moves a frame apart, up, a frame
//   key back | key menu    that key is released
//   background|foreground  the application leaves or comes back (frames and sound stop, then go on)
//   dump                   the running scene's nodes into the trace
//   shot PATH              the current frame as a PNG (a relative PATH inside
//                          the shots folder)
//
// `#` starts a comment. A script is UTF-8 text (a byte-order mark at its
// start is skipped) in lines of at most kLongestLine bytes: a file that is
// neither, /dev/zero say, is refused at its first line, after reading no
// more than that. Other commands are added by the game with `addCommand`:
// the game's scripted host adds
//
//   host interstitial-closed-at N  the Nth "isInterstialClosed" and every later one answer true
//   host interstitial-shown-at N   the Nth "showAdmobInterstitial" shows the advertisement, once:
//                                  the game goes to the background (frames and timers stop)
//   host interstitial-close        the advertisement shown is closed: the game comes back, and
//                                  every later "isInterstialClosed" answers true
//   host missing NAME              the lookup of host method NAME fails from now on
class ScriptRunner {
public:
    using Command = std::function<void(const std::vector<std::string>& arguments)>;
    // Starts the game: the normal launch when no scene is named, else that scene
    // (a ScriptError when there is no scene of that name).
    using Launcher = std::function<void(const std::optional<std::string>& scene)>;

    ScriptRunner(Harness& harness, Launcher launch);
    void addCommand(const std::string& name, Command command);

    // Runs to the end; on a mistake writes it, naming its line, to `errors`
    // and returns false. With `answerEachCommand`, each command is followed
    // by a `done` event (for a program driving the game step by step).
    bool run(std::istream& script, std::ostream& errors, bool answerEachCommand = false);
    // Plays one line of a script; false for a line with no command (blank, or
    // a comment). A ScriptError on a mistake.
    bool play(const std::string& line);
    // Launches the game if no command has yet: a script of nothing but
    // comments still starts it.
    void finish();
    // Reads one line as `play` would, but plays nothing: a ScriptError on a
    // mistake. (Commands added with `addCommand` check their words as they run.)
    void check(const std::string& line);

    // The most frames one `frames` or `seconds` command may run.
    static constexpr int kMostFrames = 100'000'000;
    // The longest line read, in bytes, not counting its end.
    static constexpr std::size_t kLongestLine = 4096;

    // A word of a script as a message quotes it: in double quotes, and cut
    // short when long, so that no message repeats a line of any size.
    static std::string quoted(const std::string& word);

    static int number(const std::string& text, int low, int high);
    static float coordinate(const std::string& text);

private:
    // What a command does, once its words have been checked.
    using Step = std::function<void()>;
    Step parse(const std::vector<std::string>& words, bool firstCommand);
    static std::vector<std::string> wordsOf(const std::string& line);
    static int framesOfSeconds(const std::string& text);

    Harness& harness_;
    Launcher launch_;
    std::map<std::string, Command> commands_;
    bool launched_ = false;
    std::int64_t commandsRead_ = 0;
};

} // namespace engine::headless
