/*
 * Checks the level map: where its numbers stand, which scene each one requests, and that the
 * scenery ignores taps. The fixture shows the map for one frame and clears the events, and
 * number() finds a level's picture by its file name. Expected scenes come from routeToLevel, so
 * the map is tested against the same routes as the rest of the game. Because a number that is
 * tapped asks to leave the map, loops over several levels build a fresh one on each turn.
 */
#include "support/GameTest.h"

#include "menus/LoadingScene.h"
#include "menus/SelectionScene.h"
#include "shell/SceneChain.h"

#include "engine/Sprite.h"

using namespace engine;
using testing_support::GameTest;

namespace {

class SelectionSceneTest : public GameTest {
protected:
    SelectionSceneTest()
    {
        start(&SelectionScene::createScene);
        harness->frames(1);
        harness->clearEvents();
    }
    Node* number(int n) const
    {
        return harness->findByImage("selection scene/level numbers/" + std::to_string(n) + ".png");
    }
    std::vector<std::string> requested() const
    {
        std::vector<std::string> scenes;
        for (const TraceEvent& e : harness->eventsNamed("replace")) {
            scenes.push_back(e.text("scene") + " " + e.text("transition"));
        }
        return scenes;
    }
};

TEST_F(SelectionSceneTest, ItShowsTheBannerAndThirteenNumbersAtTheirPlaces)
{
    harness->clearEvents();
    // Built again because the fixture has already cleared the host calls made by the first map.
    harness->director().replaceScene(SelectionScene::createScene());
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showAddBanner"}));
    EXPECT_EQ(number(1)->getPosition(), Vec2(834.08f, 424));
    EXPECT_EQ(number(13)->getPosition(), Vec2(522.25f, 447));
    EXPECT_TRUE(assetProblems().empty());
}

TEST_F(SelectionSceneTest, EachNumberStartsItsOwnLevel)
{
    for (int n = 1; n <= 13; ++n) {
        harness->clearEvents();
        tapOn(number(n));
        const Route route = routeToLevel(n);
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound})) << n;
        // A level that goes through the loading screen requests LoadingScene and not the level's
        // own scene.
        EXPECT_EQ(requested(), (std::vector<std::string>{std::string(route.throughLoading ? "LoadingScene" : route.scene) + " none"})) << n;
        harness->director().replaceScene(SelectionScene::createScene());
        harness->frames(1);
    }
    // Two names written out by hand, since the loop compares the map with the route table and
    // would follow any change to it.
    EXPECT_STREQ(routeToLevel(2).scene, "IroningScene");
    EXPECT_STREQ(routeToLevel(12).scene, "FruitScene");
}

TEST_F(SelectionSceneTest, EightAndElevenPassThroughTheLoadingScreen)
{
    for (auto [n, sceneNum] : {std::pair{8, 3}, std::pair{11, 2}}) {
        harness->clearEvents();
        // Reset on each turn so that a value left by the previous level cannot satisfy the check.
        LoadingScene::sceneNum = 1;
        tapOn(number(n));
        EXPECT_EQ(LoadingScene::sceneNum, sceneNum);
        EXPECT_EQ(requested(), (std::vector<std::string>{"LoadingScene none"}));
        EXPECT_EQ(runningScene(), "LoadingScene");
        harness->director().replaceScene(SelectionScene::createScene());
        harness->frames(1);
    }
}

TEST_F(SelectionSceneTest, ATapInTwoBoxesBuildsBothAndTheHigherNumberRuns)
{
    // Twenty units to the right of 11, number 8 still covers the centre of 11, which is where the
    // tap lands.
    number(8)->setPosition(number(11)->getPosition() + Vec2(20, 0));
    tapOn(number(11));
    EXPECT_EQ(harness->soundsPlayed().size(), 2u);
    EXPECT_EQ(requested(), (std::vector<std::string>{"LoadingScene none", "LoadingScene none"}));
    // Both numbers handle the tap in turn, 8 writing 3 and then 11 writing 2. The later value and
    // the later request win.
    EXPECT_EQ(LoadingScene::sceneNum, 2);
    EXPECT_EQ(scenesRun().back(), "LoadingScene");
    const std::vector<std::string> calls = hostCalls();
    ASSERT_GE(calls.size(), 3u);
    // Each loading scene asks for an interstitial as it is built, which gives two requests. The
    // call after them comes from a tick, so it belongs to the scene that got to run.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 3),
              (std::vector<std::string>{"requestNewInterstitial", "requestNewInterstitial", "showAdmobInterstitial"}));
}

TEST_F(SelectionSceneTest, TreesBirdAndLandscapeDoNothing)
{
    for (Vec2 place : {Vec2(65.92f, 450), Vec2(883.94f, 250), Vec2(907, 519), Vec2(420, 130), Vec2(480, 600)}) {
        harness->tap(place.x, place.y);
    }
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_TRUE(requested().empty());
}

TEST_F(SelectionSceneTest, TheTreesSwayFromTheirFeet)
{
    std::vector<Node*> trees;
    // Returning false keeps the search going through all the nodes, so it serves as a walk that
    // collects the trees in order.
    harness->find([&](Node* n) {
        if (n->imageName() == "selection scene/tree.png") trees.push_back(n);
        return false;
    });
    ASSERT_EQ(trees.size(), 5u);
    EXPECT_EQ(trees[0]->getPosition(), Vec2(65.92f, 403));
    EXPECT_EQ(trees[4]->getPosition(), Vec2(709.01f, 487));
    // Anchored at the middle of the lower edge, a tree turns about its foot and its base stays on
    // the ground.
    EXPECT_EQ(trees[2]->getAnchorPoint(), Vec2(0.5f, 0));
    harness->seconds(3);
    EXPECT_NEAR(trees[3]->getRotation(), 3, 0.2);
}

} // namespace
