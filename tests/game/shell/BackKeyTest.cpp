/*
 * Checks on each scene of the story that the back key asks the host for the exit dialogue once per
 * press, while the menu key does nothing.
 */
#include "support/GameTest.h"

#include "story/Story.h"


using namespace engine;
using testing_support::GameTest;

namespace {

class BackKey : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BackKey, AsksForTheExitDialogueOncePerPressAndOtherKeysDoNothing)
{
    // The parameters are the story's own names, so the lookup finds an entry for each of them.
    start(schoolTrip().find(GetParam())->make);
    harness->frames(1);
    harness->clearEvents();
    harness->key(KeyCode::Menu);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_TRUE(harness->logLines().empty());
    harness->key(KeyCode::Back);
    // Pressed again with the first request unanswered, to show that presses are neither merged nor
    // ignored.
    harness->key(KeyCode::Back);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showExitDialogue", "showExitDialogue"}));
    EXPECT_EQ(harness->logLines(), (std::vector<std::string>{"You pressed back button", "You pressed back button"}));
    // The scene keeps running under the dialogue.
    EXPECT_EQ(runningScene(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKey, ::testing::ValuesIn(schoolTrip().names()),
                         [](const auto& info) { return info.param; });

} // namespace
