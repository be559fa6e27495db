#include "support/GameTest.h"

#include "shell/SceneChain.h"

#include <array>

using namespace engine;
using testing_support::GameTest;

namespace {

class BackKey : public GameTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BackKey, AsksForTheExitDialogueOncePerPressAndOtherKeysDoNothing)
{
    start(sceneFactoryOf(GetParam()));
    harness->frames(1);
    harness->clearEvents();
    harness->key(KeyCode::Menu);
    EXPECT_TRUE(hostCalls().empty());
    EXPECT_TRUE(harness->logLines().empty());
    harness->key(KeyCode::Back);
    harness->key(KeyCode::Back);
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showExitDialogue", "showExitDialogue"}));
    EXPECT_EQ(harness->logLines(), (std::vector<std::string>{"You pressed back button", "You pressed back button"}));
    // The scene keeps running under the dialogue.
    EXPECT_EQ(runningScene(), GetParam());
}

// Every scene class that exists.
std::vector<const char*> existingScenes()
{
    static constexpr std::array kAll = {"MainScene",    "LoadingScene",   "SelectionScene", "SpaScene",
                                        "IroningScene", "DressupScene",   "BreakFastScene", "CarWashScene",
                                        "GoingForTrip", "RoadScene",      "MusicScene",     "CampScene",
                                        "FireScene",    "FishScene",      "FruitScene",     "ParachuteScene"};
    std::vector<const char*> scenes;
    for (const char* scene : kAll) {
        if (sceneFactoryOf(scene)) {
            scenes.push_back(scene);
        }
    }
    return scenes;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, BackKey, ::testing::ValuesIn(existingScenes()),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
