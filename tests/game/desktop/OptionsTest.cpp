/*
 * Feeds command lines, word by word, to the option parser and checks the settings that result or
 * the message given when a line is refused. One helper builds the argument array for each case; a
 * refused line comes back as an empty optional, with the reason in a string the caller supplies.
 * The cases cover where values come from, which options need or exclude one another, and how odd
 * or overlong words are quoted back.
 */
#include "desktop/Options.h"
#include "shell/StoreLinks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::optional<Options> parse(std::vector<std::string> words, std::string& problem)
{
    words.insert(words.begin(), "tumbledale");
    // The pointers lead into the strings of words, so this is filled only after the program name
    // is inserted: a later insertion could move them.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    return parseOptions(static_cast<int>(argv.size()), argv.data(), problem);
}

TEST(Options, StoreAddressesComeFromDefaultsTheEnvironmentAndTheCommandLine)
{
    std::string problem;
    unsetenv("TUMBLEDALE_GAME_PAGE");
    setenv("TUMBLEDALE_MAKER_PAGE", "https://example.org/maker", 1);
    auto options = parse({"--game-page", "https://example.org/game"}, problem);
    unsetenv("TUMBLEDALE_MAKER_PAGE");
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->gamePage, "https://example.org/game");
    EXPECT_EQ(options->makerPage, "https://example.org/maker");
    // Both variables are unset by now, so this second parse shows that neither the earlier option
    // nor the earlier environment lingers.
    options = parse({}, problem);
    EXPECT_EQ(options->gamePage, store_links::kDefaultGamePage);
    EXPECT_NE(usage("tumbledale").find(store_links::kDefaultMakerPage), std::string::npos);
}

TEST(Options, ScriptRunsAndWindowSizes)
{
    std::string problem;
    // A lone dash counts as a value here, though a word such as --trace after --script is refused
    // as an option.
    auto options = parse({"--headless", "--script", "-", "--trace", "-", "--seed", "7", "--shots", "/tmp/s"}, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->seed, 7u);
    EXPECT_FALSE(options->noHints);
    // Without --headless, the script plays in the window.
    options = parse({"--script", "a.txt", "--trace", "t.jsonl", "--mute"}, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->script, "a.txt");
    EXPECT_EQ(options->trace, "t.jsonl");
    options = parse({"--size", "1280x720", "--no-ads", "--no-hints", "--mute"}, problem);
    ASSERT_TRUE(options) << problem;
    EXPECT_EQ(options->windowWidth, 1280);
    EXPECT_EQ(options->windowHeight, 720);
    EXPECT_TRUE(options->noAds);
    EXPECT_TRUE(options->noHints);
}

TEST(Options, MistakesAreNamed)
{
    // Line breaks and the escape character each come back as one question mark. The 102-character
    // option is cut to 60, its two dashes and 58 letters, before the dots.
    const std::vector<std::pair<std::vector<std::string>, std::string>> mistakes = {
        {{"--headless"}, "--headless needs --script"},
        {{"--monkey", "1"}, "--monkey goes with --headless"},
        {{"--trace", "t.jsonl"}, "--trace goes with --script"},
        {{"--headless", "--monkey", "1", "--script", "a.txt"}, "--monkey plays a script of its own"},
        {{"--seed", "many"}, "--seed needs a whole number"},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT"},
        {{"--assets"}, "--assets needs a value"},
        {{"--colour"}, "unknown option --colour"},
        {{"--headless", "--script", "a.txt", "--events", "50"}, "--events, --scenes and --record go with --monkey"},
        // What is repeated stays on one line, and short.
        {{"--colour\n\x1b[2J"}, "unknown option --colour??[2J"},
        {{"--" + std::string(100, 'x')}, "unknown option --" + std::string(58, 'x') + "..."},
        {{"--headless", "--monkey", "1", "--scenes", "Spa\nScene"}, "--scenes names no scene called \"Spa?Scene\""},
        {{"--script", "--trace\r\n"}, "--script needs a value, not the option --trace??"},
    };
    for (const auto& [words, message] : mistakes) {
        std::string problem;
        EXPECT_FALSE(parse(words, problem));
        // Only the start has to match, so a message may go on to say more.
        EXPECT_EQ(problem.rfind(message, 0), 0u) << problem;
        EXPECT_EQ(problem.find_first_of("\r\n\x1b"), std::string::npos) << problem;
    }
}

} // namespace
