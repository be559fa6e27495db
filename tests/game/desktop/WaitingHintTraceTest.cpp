#include "desktop/HeadlessGame.h"
#include "shell/WaitingHint.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

// A script played once as it is and once with `hints on` after its start:
// the two traces differ by the hand's own node lines and nothing else, no
// other node, sound, log line or frame. Levels that play by themselves, and
// the loading screen, show no hand.
namespace {

using engine::headless::Harness;

struct HintedScript {
    const char* name;
    // Without its second line, `hints on`, which the test adds.
    std::vector<std::string> lines;
    bool handShows;
};

void PrintTo(const HintedScript& c, std::ostream* out) { *out << c.name; }

std::string traceOf(const std::vector<std::string>& lines, bool hints)
{
    std::ostringstream trace;
    {
        Harness::Options options;
        options.assetRoot = TUMBLEDALE_SOURCE_DIR "/assets";
        options.traceOut = &trace;
        options.keepEvents = false;
        HeadlessGame game(options);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            game.runner().play(lines[i]);
            if (i == 0 && hints) {
                game.runner().play("hints on");
            }
        }
    }
    // The tests that follow in this process play without hints.
    WaitingHint::switchOn(false);
    return trace.str();
}

bool isHandNode(const std::string& line)
{
    return line.find("\"event\": \"node\"") != std::string::npos &&
           line.find("\"image\": \"Spa Scene/hand.png\"") != std::string::npos &&
           line.find("\"z\": 1000") != std::string::npos;
}

class WaitingHintTrace : public ::testing::TestWithParam<HintedScript> {};

TEST_P(WaitingHintTrace, DiffersOnlyByTheHandsOwnNode)
{
    const HintedScript& c = GetParam();
    const std::string without = traceOf(c.lines, false);
    std::istringstream with(traceOf(c.lines, true));
    std::string line, rest;
    int handsShown = 0;
    int handLines = 0;
    while (std::getline(with, line)) {
        if (isHandNode(line)) {
            ++handLines;
            handsShown += line.find("\"visible\": true") != std::string::npos;
        } else {
            rest += line + '\n';
        }
    }
    EXPECT_EQ(rest, without);
    EXPECT_EQ(without.find("Spa Scene/hand.png\", \"tag\": -1, \"z\": 1000"), std::string::npos);
    if (c.handShows) {
        EXPECT_GT(handsShown, 0);
    } else {
        EXPECT_EQ(handLines, 0);
    }
}

TEST(WaitingHintCommand, TakesOnOrOffAndNothingElse)
{
    Harness::Options options;
    options.assetRoot = TUMBLEDALE_SOURCE_DIR "/assets";
    HeadlessGame game(options);
    EXPECT_FALSE(WaitingHint::isOn()) << "off in a headless run until its script asks";
    game.runner().play("start IroningScene");
    game.runner().play("hints on");
    EXPECT_TRUE(WaitingHint::isOn());
    game.runner().play("hints off");
    EXPECT_FALSE(WaitingHint::isOn());
    for (const char* wrong : {"hints", "hints yes", "hints on off"}) {
        EXPECT_THROW(game.runner().play(wrong), engine::headless::ScriptError) << wrong;
    }
}

// Each waits long enough somewhere for the hand to show, dumps there, and
// goes on playing, so that a hand that changed anything would show later.
INSTANTIATE_TEST_SUITE_P(
    Scripts, WaitingHintTrace,
    ::testing::Values(
        HintedScript{"ironing",
                     {"start IroningScene", "seconds 7", "dump", "tap 700 600", "dump", "seconds 6.5",
                      "drag 60 250 480 320 10", "seconds 4", "dump", "seconds 9", "dump"},
                     true},
        HintedScript{"tent",
                     {"start CampScene", "seconds 3", "tap 629.55 198", "seconds 8.5", "dump",
                      "drag 725.89 36 632.11 36 10", "seconds 2.5", "dump", "seconds 7", "dump"},
                     true},
        HintedScript{"fishing",
                     {"start FishScene", "seconds 6.5", "dump", "down 0 806.76 48", "frames 20", "dump",
                      "up 0 806.76 48", "seconds 7", "dump"},
                     true},
        // Its own hand already points at the brush: nothing to add.
        HintedScript{"bathroom", {"start SpaScene", "seconds 8", "dump", "drag 160 230 500 300 10", "dump"},
                     false},
        HintedScript{"boarding", {"start GoingForTrip", "seconds 30", "dump", "seconds 30", "dump"}, false},
        HintedScript{"loading screen", {"start LoadingScene", "seconds 8", "dump", "seconds 3", "dump"}, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            ch = ch == ' ' ? '_' : ch;
        }
        return name;
    });

} // namespace
