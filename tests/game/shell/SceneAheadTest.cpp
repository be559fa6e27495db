/*
 * Checks that the pictures of the scene a press may lead to are prepared ahead, and that the list
 * naming those pictures is right. The first two tests read lists as text. The fixture tests run
 * real scenes and compare the name of the prepared scene with what the texture cache holds at that
 * moment.
 */
#include "support/GameTest.h"

#include "desktop/FirstPictures.h"
#include "levels/morning/IroningScene.h"
#include "shell/SceneAhead.h"
#include "story/Story.h"

#include "engine/Sprite.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace engine;
using testing_support::GameTest;

namespace {

TEST(SceneAheadListTest, EachLineIsASceneAndAPathThatMayHoldSpaces)
{
    // The scene name ends at the first space, so "Spa Scene/bg.png" stays one path. The "\r" is
    // dropped, the last line needs no line end, and a scene with no path after it adds nothing.
    const auto list = scene_ahead::readList("# a comment\n"
                                            "\n"
                                            "MainScene main/bg.png\r\n"
                                            "SpaScene Spa Scene/bg.png\n"
                                            "SpaScene\n"
                                            "SpaScene \n"
                                            "MainScene main/title.png");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.at("MainScene"), (std::vector<std::string>{"main/bg.png", "main/title.png"}));
    EXPECT_EQ(list.at("SpaScene"), std::vector<std::string>{"Spa Scene/bg.png"});
}

// The list is made from the scenes; a scene that changes what it shows
// first changes it.
TEST(SceneAheadListTest, ThePackagedListIsWhatEachSceneDrawsFirst)
{
    const std::filesystem::path packaged = std::filesystem::path(TUMBLEDALE_SOURCE_DIR) / "assets" / scene_ahead::kListPath;
    std::stringstream text;
    text << std::ifstream(packaged).rdbuf();
    // The whole text is compared, so a change in the order of the lines fails as well.
    EXPECT_EQ(text.str(), listFirstPictures(schoolTrip(), TUMBLEDALE_SOURCE_DIR "/assets"))
        << "run: build/tumbledale --list-first-pictures > assets/" << scene_ahead::kListPath;
}

class SceneAheadTest : public GameTest {
protected:
    TextureCache& pictures() { return *Director::getInstance()->getTextureCache(); }
    // A texture that is in the cache but whose pixels are not decoded yet does not count as ready.
    bool ready(const std::string& path)
    {
        const Texture* texture = pictures().textureForKey(path);
        return texture && texture->pixelsDecoded();
    }
};

TEST_F(SceneAheadTest, WhileNextShowsItsSceneIsPreparedAndBackTakesItsPlaceWhilePressed)
{
    start(&IroningScene::createScene);
    wait(1);
    EXPECT_EQ(scene_ahead::prepared(), "");
    nextButton()->setVisible(true);
    wait(0.1);
    EXPECT_EQ(scene_ahead::prepared(), "DressupScene");
    EXPECT_TRUE(ready("dressup scene/bg.png"));

    const Vec2 back = centre(backButton());
    down(back);
    // No frame runs between the press and this check: the touch itself changes what is prepared.
    EXPECT_EQ(scene_ahead::prepared(), "SpaScene");
    EXPECT_TRUE(ready("Spa Scene/bg.png"));
    // One scene is prepared at a time, so the pictures of the one given up leave the cache.
    EXPECT_EQ(pictures().textureForKey("dressup scene/bg.png"), nullptr);

    // Off the button, and back onto it.
    move({480, 320});
    EXPECT_EQ(scene_ahead::prepared(), "DressupScene");
    EXPECT_EQ(pictures().textureForKey("Spa Scene/bg.png"), nullptr);
    move(back);
    EXPECT_EQ(scene_ahead::prepared(), "SpaScene");

    wait(0.1);
    // Kept to show that the new scene draws this very texture and not a second copy loaded under
    // the same path.
    const Texture* prepared = pictures().textureForKey("Spa Scene/bg.png");
    up(back);
    EXPECT_EQ(scene_ahead::prepared(), "");
    wait(1);
    ASSERT_EQ(runningScene(), "SpaScene");
    EXPECT_EQ(static_cast<Sprite*>(picture("Spa Scene/bg.png"))->getTexture(), prepared);
    EXPECT_EQ(pictures().textureForKey("dressup scene/bg.png"), nullptr);
}

TEST_F(SceneAheadTest, TheTitleAndTheLoadingScreenPrepareWhereTheyLead)
{
    launch();
    EXPECT_EQ(scene_ahead::prepared(), "LoadingScene");
    wait(1);
    EXPECT_TRUE(ready("loading scene/bar/bgBar.png"));
    harness->tap(696.76f, 143.76f);
    ASSERT_EQ(runningScene(), "LoadingScene");
    EXPECT_EQ(scene_ahead::prepared(), "SelectionScene");
    wait(0.1);
    EXPECT_TRUE(ready("selection scene/bg.png"));
    EXPECT_TRUE(assetProblems().empty());
}

} // namespace
