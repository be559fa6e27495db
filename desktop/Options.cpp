/*
 * Turns the command line and environment into Options, or into one line saying what is wrong.
 * Environment values and built-in defaults are filled in first, then the arguments are read left
 * to right over them, and last come the rules on which options go together. The first problem
 * found ends the parse with an empty result and its text in `problem`. The usage text is kept here
 * too, and has to be changed along with the options.
 */
#include "Options.h"

#include "shell/StoreLinks.h"
#include "story/Story.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

std::string fromEnvironment(const char* name, const std::string& fallback)
{
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as not set.
    return value && *value ? value : fallback;
}

// An argument as a refusal repeats it: on one line (a control byte shows as
// "?"), and cut short when long.
std::string shown(std::string_view argument)
{
    constexpr std::size_t kLongest = 60;
    std::string text(argument.substr(0, kLongest));
    // The byte is taken as unsigned, because as a negative char each byte of a non-ASCII letter
    // would compare below a space and turn into "?".
    std::replace_if(text.begin(), text.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }, '?');
    return argument.size() > kLongest ? text + "..." : text;
}

} // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& problem)
{
    Options options;
    bool eventsGiven = false;
    // Read before the arguments, so that an option given on the command line wins over the
    // environment.
    options.gamePage = fromEnvironment("TUMBLEDALE_GAME_PAGE", store_links::kDefaultGamePage);
    options.makerPage = fromEnvironment("TUMBLEDALE_MAKER_PAGE", store_links::kDefaultMakerPage);
    options.assets = fromEnvironment("TUMBLEDALE_ASSETS", "");

    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Takes the next argument as this option's value and moves i past it, so the loop does not
        // read it as an option. A lone "-" is accepted, as "--script -" needs. On failure `into`
        // is left alone and `problem` is set.
        auto value = [&](std::string& into) {
            // "--script --assets DIR" lacks the script, rather than naming
            // one called "--assets".
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) {
                problem = std::string(argument) + " needs a value";
                if (i + 1 < argc) {
                    problem += ", not the option " + shown(argv[i + 1]);
                }
                return false;
            }
            into = argv[++i];
            return true;
        };
        // Reads a whole number from low to high, both included. The entire text must be digits, so
        // "12x" is refused because the parse stops at the x.
        auto whole = [&](const char* what, unsigned long long low, unsigned long long high,
                         unsigned long long& into) {
            std::string text;
            if (!value(text)) {
                return false;
            }
            char* end = nullptr;
            into = std::strtoull(text.c_str(), &end, 10);
            // strtoull would accept a minus sign and wrap the value round, so a leading one is
            // refused by hand. A number too large comes back as the type's maximum, which is above
            // every `high` used here.
            if (text.empty() || text[0] == '-' || *end != '\0' || into < low || into > high) {
                problem = std::string(argument) + " needs " + what;
                return false;
            }
            return true;
        };
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a mistake elsewhere on the line is still refused.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--list-scenes") {
            options.listScenes = true;
        } else if (argument == "--list-first-pictures") {
            options.listFirstPictures = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--no-ads") {
            options.noAds = true;
        } else if (argument == "--no-hints") {
            options.noHints = true;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--mute") {
            options.mute = true;
        } else if (argument == "--script") {
            if (!value(options.script)) return std::nullopt;
        } else if (argument == "--trace") {
            if (!value(options.trace)) return std::nullopt;
        } else if (argument == "--shots") {
            if (!value(options.shots)) return std::nullopt;
        } else if (argument == "--assets") {
            if (!value(options.assets)) return std::nullopt;
        } else if (argument == "--game-page") {
            if (!value(options.gamePage)) return std::nullopt;
        } else if (argument == "--maker-page") {
            if (!value(options.makerPage)) return std::nullopt;
        } else if (argument == "--size") {
            std::string text;
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            const long width = std::strtol(text.c_str(), &end, 10);
            // For "1280x720" the first parse stops at the x and the second at the end of the text.
            // "1280" alone gets a height of 0 and fails the lower limit; "1280x720p" fails because
            // the p is left over.
            const long height = *end == 'x' ? std::strtol(end + 1, &end, 10) : 0;
            if (*end != '\0' || width < 320 || height < 200 || width > 8192 || height > 8192) {
                problem = "--size needs WIDTHxHEIGHT, for example 1280x720";
                return std::nullopt;
            }
            // The limits were checked on the long values, so narrowing to int loses nothing.
            options.windowWidth = static_cast<int>(width);
            options.windowHeight = static_cast<int>(height);
        } else if (argument == "--seed" || argument == "--monkey") {
            // The seed has to fit 32 bits. Both targets are optionals, so a seed of 0 still counts
            // as given.
            unsigned long long seed = 0;
            if (!whole("a whole number", 0, 0xffffffffULL, seed)) return std::nullopt;
            (argument == "--seed" ? options.seed : options.monkey) = static_cast<unsigned>(seed);
        } else if (argument == "--events") {
            unsigned long long events = 0;
            if (!whole("a whole number from 1 to 1000000000", 1, 1'000'000'000, events)) return std::nullopt;
            options.events = static_cast<long long>(events);
            // options.events has a default, so its value alone cannot tell whether the option was
            // used; the check after the loop needs to know.
            eventsGiven = true;
        } else if (argument == "--scenes") {
            std::string list;
            if (!value(list)) return std::nullopt;
            // A second --scenes replaces the first list instead of adding to it.
            options.scenes.clear();
            // In "A,B" the first name ends at the comma and the second at the end of the text,
            // after which start is 4, past the size of 3, and the loop ends. Because start may
            // equal the size, "A," yields a second, empty name, which goes through the same lookup
            // as the others.
            for (std::size_t start = 0; start <= list.size();) {
                const std::size_t comma = std::min(list.find(',', start), list.size());
                options.scenes.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
            for (const std::string& scene : options.scenes) {
                if (!schoolTrip().find(scene)) {
                    problem = "--scenes names no scene called \"" + shown(scene) + "\"";
                    return std::nullopt;
                }
            }
        } else if (argument == "--record") {
            if (!value(options.record)) return std::nullopt;
        } else {
            problem = "unknown option " + shown(argument);
            return std::nullopt;
        }
    }
    // These rules wait until every argument is read, so the order of options does not matter. When
    // several are broken, the first one here gives the message.
    if (options.headless && options.script.empty() && !options.monkey) {
        problem = "--headless needs --script FILE (or --script - for standard input), or --monkey SEED";
        return std::nullopt;
    }
    if (options.monkey && !options.script.empty()) {
        problem = "--monkey plays a script of its own: --record FILE names where it is written";
        return std::nullopt;
    }
    // Without a monkey these options would have no effect, so they are refused rather than quietly
    // ignored.
    if (!options.monkey && (eventsGiven || !options.scenes.empty() || !options.record.empty())) {
        problem = "--events, --scenes and --record go with --monkey";
        return std::nullopt;
    }
    if (!options.headless && options.monkey) {
        problem = "--monkey goes with --headless";
        return std::nullopt;
    }
    // A script played in the window can be traced too, so --headless is not required here.
    if (options.script.empty() && !options.monkey && !options.trace.empty()) {
        problem = "--trace goes with --script (or --headless --monkey)";
        return std::nullopt;
    }
    return options;
}

std::string usage(const char* program)
{
    // The raw string is printed exactly as laid out, spaces and line breaks included. It is closed
    // and reopened around each store page to splice in the built-in default, which is shown even
    // when the environment sets another page. A closing parenthesis directly followed by a double
    // quote would end the literal early.
    return std::string("Usage: ") + program + R"( [OPTIONS]

Tumbledale: a school trip in thirteen small games, for young children.
Without options it opens a window and plays, with sound.

Playing:
  --fullscreen         start in full screen (F11 switches at any time)
  --size WxH           the window's size in pixels (default: suits the screen)
  --mute               start with the sound off (M switches at any time)
  --no-ads             play as if the host had no advertising at all
  --no-hints           show no pointing hand when a child waits six seconds
  --assets DIR         the packaged pictures and sounds (default: found beside
                       the program or where it is installed; also
                       TUMBLEDALE_ASSETS)
  --game-page URL      the store page that "rate us" opens (also
                       TUMBLEDALE_GAME_PAGE; default
                       )" + store_links::kDefaultGamePage + R"()
  --maker-page URL     the maker's store page that "more games" opens (also
                       TUMBLEDALE_MAKER_PAGE; default
                       )" + store_links::kDefaultMakerPage + R"()

Keys: Escape or Backspace is the back key, F11 full screen, M mute.
Store links open only after a grown-up keys in the answer to a sum, digit by
digit, on the number pad of the gate; a wrong digit closes it.

Scripts (exactly 1/60 s a frame):
  --script FILE        play a script in the window, a frame of it every 1/60 s
                       with its sound, as headless plays it; - reads commands
                       from standard input and answers each with a "done" event
  --headless           play it with no window and no sound device, as fast as
                       it can
  --trace FILE         write what happens as JSON lines; - for standard output
  --shots DIR          where relative "shot" paths go (default: .)
  --seed N             the random numbers' seed (default: 1 headless or with
                       a script)

The monkey (random touches, keys and host answers, headless):
  --monkey SEED        play random input, seeded, instead of a script
  --events N           how many touches, keys and the like (default: 10000)
  --scenes A,B,...     the scenes it may start in (default: every scene)
  --record FILE        where it writes the script it plays, which --script
                       replays exactly (default: monkey-SEED.txt)

  --list-scenes        every scene in story order, one a line: its class, and
                       for a level its number and place on the map (x y)
  --list-first-pictures
                       the pictures each scene draws in its first frame, as
                       assets/first-pictures.txt packages them
  --help               this text
  --version            the version
)";
}
