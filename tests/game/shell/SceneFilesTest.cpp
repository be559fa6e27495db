/*
 * Checks that a scene is built only once the gate lets it through. The gate is given the scene's
 * name and a function that completes the change: true lets it go on now, false leaves the current
 * scene running until that function is called.
 */
#include "support/GameTest.h"

#include "menus/LoadingScene.h"
#include "menus/SelectionScene.h"
#include "shell/SceneFiles.h"

#include <functional>

using namespace engine;
using testing_support::GameTest;

namespace {

// A host whose levels' files have not come yet: the menus are there, every
// level waits, and the hand-overs kept for later are those it was given.
class LevelFilesComing : public GameTest {
protected:
    LevelFilesComing()
    {
        // The gate holds `this`, so the destructor has to take it away before the fixture is gone.
        scene_files::setGate([this](const std::string& scene, std::function<void()> handOver) {
            asked.push_back(scene);
            if (scene == "MainScene" || scene == "LoadingScene" || scene == "SelectionScene") {
                return true;
            }
            kept.push_back(std::move(handOver));
            return false;
        });
    }
    ~LevelFilesComing() override { scene_files::setGate(nullptr); }

    void tapNumber(int n)
    {
        tapOn(harness->findByImage("selection scene/level numbers/" + std::to_string(n) + ".png"));
    }

    // Every scene the gate was asked about, in order, while `kept` holds a function only for those
    // it refused.
    std::vector<std::string> asked;
    std::vector<std::function<void()>> kept;
};

TEST_F(LevelFilesComing, ALevelAskedForFromTheMapWaitsOnTheMapAndStartsOnceItsFilesAreIn)
{
    start(&SelectionScene::createScene);
    harness->frames(1);
    harness->clearEvents();
    tapNumber(1);
    harness->seconds(1);
    // A whole second passes and the gate has still been asked just once.
    EXPECT_EQ(asked, (std::vector<std::string>{"SpaScene"}));
    EXPECT_EQ(runningScene(), "SelectionScene");
    EXPECT_TRUE(harness->eventsNamed("replace").empty());
    ASSERT_EQ(kept.size(), 1u);

    // The gate goes first, so that nothing can hold the change back when the kept function runs.
    scene_files::setGate(nullptr);
    kept.front()();
    harness->frames(2);
    EXPECT_EQ(runningScene(), "SpaScene");
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(LevelFilesComing, TheLoadingScreenInFrontOfALevelRunsAndTheLevelWaitsBehindIt)
{
    // Level 8 is the sing-along, through the loading screen.
    start(&SelectionScene::createScene);
    harness->frames(1);
    tapNumber(8);
    harness->frames(2);
    EXPECT_EQ(runningScene(), "LoadingScene");
    EXPECT_EQ(LoadingScene::sceneNum, 3);
    // Long enough for the loading screen to finish and ask for the level, which the gate then
    // refuses.
    harness->seconds(13);
    EXPECT_EQ(runningScene(), "LoadingScene");
    EXPECT_EQ(asked.back(), "MusicScene");
    ASSERT_EQ(kept.size(), 1u);

    scene_files::setGate(nullptr);
    kept.front()();
    harness->frames(2);
    EXPECT_EQ(runningScene(), "MusicScene");
}

TEST_F(LevelFilesComing, WithoutAGateEverySceneIsBuiltAtOnce)
{
    // This replaces the gate set in the constructor, so `asked` stays empty.
    scene_files::setGate(nullptr);
    start(&SelectionScene::createScene);
    harness->frames(1);
    tapNumber(13);
    harness->frames(2);
    EXPECT_EQ(runningScene(), "ParachuteScene");
    EXPECT_TRUE(asked.empty());
}

} // namespace
