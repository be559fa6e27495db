/*
 * Builds the title screen and checks its buttons, music and drawing order. The fixture sets its
 * own store pages, shows the scene for one frame and clears the recorded events, so a test sees
 * what its own actions caused. Button tests go through tapAt, which sends a touch and turns the
 * resulting events into a list of strings in the order they happened. That makes the order of
 * effects part of what is compared, not just their presence.
 */
#include "support/GameTest.h"

#include "menus/LoadingScene.h"
#include "menus/MainScene.h"
#include "shell/StoreLinks.h"

#include "engine/Sprite.h"

using namespace engine;
using testing_support::GameTest;

namespace {

class MainSceneTest : public GameTest {
protected:
    MainSceneTest()
    {
        // The pages are global settings, so they are set before the scene is built and put back to
        // the defaults in the destructor; otherwise later tests in the same process would see
        // these addresses.
        store_links::setGamePage("https://store.example/game");
        store_links::setMakerPage("https://store.example/maker");
        start(&MainScene::createScene);
        harness->frames(1);
        harness->clearEvents();
    }
    ~MainSceneTest() override
    {
        store_links::setGamePage(store_links::kDefaultGamePage);
        store_links::setMakerPage(store_links::kDefaultMakerPage);
    }

    Node* button(const char* image) const { return harness->findByImage(image); }

    // What a tap at a canvas point did, as "tap", "url ADDRESS" and "loading".
    std::vector<std::string> tapAt(Vec2 point)
    {
        // Drops the effects of earlier taps, so the list covers this tap alone. No frame is run
        // here, so a replacement shows up as a request while the title is still the running scene.
        harness->clearEvents();
        harness->down(0, point.x, point.y);
        harness->up(0, point.x, point.y);
        std::vector<std::string> effects;
        for (const TraceEvent& e : harness->events()) {
            if (e.event == "sound" && e.text("path") == kTapSound) {
                effects.push_back("tap");
            } else if (e.event == "host" && e.text("call") == "openURL") {
                effects.push_back("url " + e.text("arg"));
            } else if (e.event == "replace") {
                // The entry names the scene and its transition, for example "replace LoadingScene
                // none". Events of other kinds are left out of the list.
                effects.push_back("replace " + e.text("scene") + " " + e.text("transition"));
            }
        }
        return effects;
    }
};

TEST_F(MainSceneTest, EachButtonDoesItsOwnThing)
{
    EXPECT_EQ(tapAt({742.39f, 40}), (std::vector<std::string>{"tap", "url https://store.example/game"}));
    EXPECT_EQ(tapAt({656.2f, 40}), (std::vector<std::string>{"tap", "url https://store.example/maker"}));
    EXPECT_EQ(runningScene(), "MainScene");
    // Any value but 1 will do here: it shows that the play button sets sceneNum itself and does
    // not rely on what an earlier route left.
    LoadingScene::sceneNum = 3;
    EXPECT_EQ(tapAt({696.76f, 180}), (std::vector<std::string>{"tap", "replace LoadingScene none"}));
    EXPECT_EQ(LoadingScene::sceneNum, 1);
    harness->frames(1);
    EXPECT_EQ(runningScene(), "LoadingScene");
}

TEST_F(MainSceneTest, NoTwoButtonsShareAPointAndPlayStaysBig)
{
    const Rect play = button("main/buttons/play-button.png")->getBoundingBox();
    const Rect rateUs = button("main/buttons/rate-us.png")->getBoundingBox();
    const Rect moreGames = button("main/buttons/more-games-button.png")->getBoundingBox();
    EXPECT_FALSE(play.intersectsRect(rateUs));
    EXPECT_FALSE(play.intersectsRect(moreGames));
    EXPECT_FALSE(rateUs.intersectsRect(moreGames));
    EXPECT_GE(play.size.width, 100);
    EXPECT_GE(play.size.height, 100);

    // Each button's edge nearest the others is its own.
    const std::string game = "url https://store.example/game";
    const std::string maker = "url https://store.example/maker";
    // Half a unit inside the top edge, the side that faces the play button, must still count as
    // this button and no other.
    EXPECT_EQ(tapAt({rateUs.getMidX(), rateUs.getMaxY() - 0.5f}), (std::vector<std::string>{"tap", game}));
    EXPECT_EQ(tapAt({moreGames.getMidX(), moreGames.getMaxY() - 0.5f}), (std::vector<std::string>{"tap", maker}));
    EXPECT_EQ(tapAt({rateUs.getMinX() + 0.5f, rateUs.getMidY()}), (std::vector<std::string>{"tap", game}));
    // The play button comes last because its tap requests a new scene, while the store buttons
    // leave the title in place.
    EXPECT_EQ(tapAt({play.getMidX(), play.getMinY() + 0.5f}), (std::vector<std::string>{"tap", "replace LoadingScene none"}));
}

TEST_F(MainSceneTest, ATapInTwoButtonsRunsBothInTheirOrder)
{
    // The pictures keep the buttons apart; grown, rate us reaches into play.
    Node* rateUsButton = button("main/buttons/rate-us.png");
    rateUsButton->setScale(3);
    const Rect play = button("main/buttons/play-button.png")->getBoundingBox();
    const Rect rateUs = rateUsButton->getBoundingBox();
    ASSERT_TRUE(play.intersectsRect(rateUs));
    // The middle of the overlap, which runs from the larger of the two minimums to the smaller of
    // the two maximums on each axis. With spans 600 to 700 and 660 to 800 that is 660 to 700, so
    // 680.
    const Vec2 both((std::max(play.getMinX(), rateUs.getMinX()) + std::min(play.getMaxX(), rateUs.getMaxX())) / 2,
                    (std::max(play.getMinY(), rateUs.getMinY()) + std::min(play.getMaxY(), rateUs.getMaxY())) / 2);
    // A touch is not swallowed by the first button it hits: play runs in full, then rate us, each
    // with its own tap sound.
    EXPECT_EQ(tapAt(both), (std::vector<std::string>{"tap", "replace LoadingScene none", "tap",
                                                     "url https://store.example/game"}));
}

TEST_F(MainSceneTest, TheRingOutsideThePlayButtonDoesNothing)
{
    Node* ring = button("main/buttons/ring.png");
    const Rect play = button("main/buttons/play-button.png")->getBoundingBox();
    // The ring is nested deeper than the buttons, as the list of depth 2 nodes in the last test
    // leaves it out, so its box is taken in canvas coordinates before being compared with theirs.
    const Rect ringBox = canvasBox(ring);
    // Without a strip of ring above the button, the point tapped next would not lie between the
    // two edges.
    ASSERT_GT(ringBox.getMaxY(), play.getMaxY());
    EXPECT_TRUE(tapAt({play.getMidX(), (play.getMaxY() + ringBox.getMaxY()) / 2}).empty());
    EXPECT_TRUE(tapAt({100, 600}).empty());
}

TEST_F(MainSceneTest, TheMusicStartsAgainEachTimeTheTitleIsBuilt)
{
    // On the second turn the music is already playing, and the title must still stop it and start
    // it afresh.
    for (int visit = 0; visit < 2; ++visit) {
        harness->clearEvents();
        harness->director().replaceScene(MainScene::createScene());
        std::vector<std::string> music;
        for (const TraceEvent& e : harness->eventsNamed("music")) {
            // Only some music events carry a value. 0.6 is printed as "0.600000" and cut to "0.6";
            // an event without a path keeps the space after its name, hence "stop " in the
            // expected list.
            music.push_back(e.text("op") + " " + e.text("path") + (e.number("value") ? std::to_string(*e.number("value")).substr(0, 3) : ""));
        }
        EXPECT_EQ(music, (std::vector<std::string>{"stop ", "play sounds/bg01.mp3", "volume 0.6"}));
        EXPECT_EQ(hostCalls(), (std::vector<std::string>{"showAddBanner"}));
        harness->frames(1);
    }
    EXPECT_EQ(harness->audio().music(), "sounds/bg01.mp3");
}

TEST_F(MainSceneTest, TheScreenIsBuiltAsDrawn)
{
    // The clouds lie behind the landscape, the title above everything.
    std::vector<std::string> drawn;
    for (const TraceEvent& node : harness->describeScene()) {
        // Depth 2 keeps the pictures placed directly on the screen's layer and drops their own
        // parts, such as the hand checked below. A node without a depth does not compare equal and
        // is skipped too.
        if (node.number("depth") == 2.0) {
            drawn.push_back(node.text("image"));
        }
    }
    const std::vector<std::string> expected = {
        "main/sky.png",  "main/cloud.png", "main/cloud-2.png", "main/bg.png", "bird1.png",
        "main/bus/bus.png", "main/tree.png", "main/tree.png", "main/kid-characters.png",
        "main/character/character.png", "main/buttons/play-button.png", "main/buttons/rate-us.png",
        "main/buttons/more-games-button.png", "main/title.png"};
    EXPECT_EQ(drawn, expected);
    Node* hand = button("main/character/left-hand.png");
    // The lower right corner is the point the hand turns about, so another anchor would swing it
    // away from the body.
    EXPECT_EQ(hand->getAnchorPoint(), Vec2(1, 0));
    harness->seconds(3);
    EXPECT_FLOAT_EQ(hand->getRotation(), -35);
    EXPECT_TRUE(assetProblems().empty());
}

} // namespace
