/*
 * Runs the sing-along level against a recording audio engine and checks what is heard, and when:
 * the title music until 2 s, then the guitar loop, praise every 4 s from 6 s on and the next
 * button at 10 s. The fixture starts the title music before the scene, so each test can tell
 * whether the level stopped it, brought it back or left it alone. Its helpers read the recorded
 * calls and trace events rather than the scene. The remaining tests leave by either button at
 * different moments, tap beside the buttons, watch the landscape and follow the routes that lead
 * here.
 */
#include "support/GameTest.h"

#include "levels/bus/MusicScene.h"
#include "menus/LoadingScene.h"
#include "shell/SceneChain.h"

#include "engine/Audio.h"
#include "engine/ParticleSystem.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr const char* kMusic = "sounds/bg01.mp3";
constexpr const char* kGuitar = "sounds/guitar.mp3";

// The audio engine is handed files by their full path in the asset tree.
bool isAsset(const std::string& file, const std::string& path) { return file == path; }

// The sing-along, entered as from the road: the title music still plays.
class MusicSceneTest : public testing_support::GameTest {
protected:
    MusicSceneTest()
    {
        AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
        // A volume set before the level is entered; the tests for leaving expect to find it again
        // when the music returns.
        AudioEngine::getInstance()->setBackgroundMusicVolume(0.6f);
        // Cleared before the scene starts, so the music call above is gone from the events while
        // whatever the scene does on entry stays.
        harness->clearEvents();
        start(&MusicScene::createScene);
    }

    Node* teacher() const
    {
        // Found by the start of the picture's name, because strumming swaps the picture between
        // tc1, tc2 and tc3.
        return harness->find([](Node* n) { return n->imageName().starts_with("tc"); });
    }

    // The id of the latest guitar loop, 0 while none has started.
    unsigned guitarId() const
    {
        unsigned id = 0;
        for (const RecordingAudio::Call& call : harness->audio().calls()) {
            if (call.op == "play" && isAsset(call.file, kGuitar)) {
                id = call.id;
            }
        }
        return id;
    }
    // Id 0 stands for no guitar and is never passed on to the audio engine.
    bool guitarPlaying() const { return guitarId() != 0 && harness->audio().isLooping(guitarId()); }
    // The background music playing, as its asset path; "" for none.
    std::string music() const
    {
        const std::string& file = harness->audio().music();
        return isAsset(file, kMusic) ? kMusic : file;
    }
    // The last call about the background music, "" if none since the start.
    std::string lastMusicCall() const
    {
        std::string last;
        for (const RecordingAudio::Call& call : harness->audio().calls()) {
            // Each later call overwrites the one before, so the last one wins. A looping start of
            // the title music reads "play sounds/bg01.mp3 looping".
            if (call.op == "music") last = "play " + (isAsset(call.file, kMusic) ? kMusic : call.file) + (call.loop ? " looping" : "");
            if (call.op == "stopMusic") last = "stop";
        }
        return last;
    }
    // The praise sounds played so far, with the second of each.
    std::vector<std::pair<double, std::string>> praise() const
    {
        std::vector<std::pair<double, std::string>> heard;
        for (const TraceEvent& e : harness->eventsNamed("sound")) {
            const std::string path = e.text("path");
            if (e.text("op") == "play" && (path == "sounds/amazing.wav" || path == "sounds/fabulous.wav")) {
                // Frames become seconds at 60 a second: frame 360 gives exactly 6.
                heard.emplace_back(e.frame / 60.0, path);
            }
        }
        return heard;
    }
    std::vector<TraceEvent> replaced() const { return harness->eventsNamed("replace"); }
};

TEST_F(MusicSceneTest, TheTeacherPlaysFromTwoSecondsAndNextComesEightSecondsLater)
{
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"hideAddBanner"}));
    EXPECT_TRUE(assetProblems().empty());
    ASSERT_NE(teacher(), nullptr);

    // Before the guitar: the music plays on, the teacher holds still.
    harness->seconds(1.9);
    EXPECT_EQ(music(), kMusic);
    EXPECT_EQ(guitarId(), 0u);
    EXPECT_EQ(teacher()->imageName(), "tc1.png");

    // At 2 s the music stops and the guitar loop starts, with the teacher's strumming.
    harness->seconds(0.2);
    EXPECT_EQ(music(), "");
    EXPECT_TRUE(guitarPlaying());
    EXPECT_TRUE(assetProblems().empty()) << "the guitar is packaged";
    std::vector<std::string> frames;
    for (int i = 0; i < 4; ++i) {
        // Samples are taken at about 2.1, 2.3, 2.5 and 2.7 s, in the middle of each picture's 0.2
        // s, so a frame more or less does not matter. The fourth shows the cycle starting again.
        frames.push_back(teacher()->imageName());
        harness->seconds(0.2);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"tc1.png", "tc2.png", "tc3.png", "tc1.png"}));

    // Next stays hidden and takes no tap until 8 s of guitar have passed.
    harness->seconds(9.9 - 2.9);
    // The time is 9.9 s: 2.1 s, four samples of 0.2 s and the 7 s just waited. The button is due
    // at 10 s.
    EXPECT_FALSE(nextButton()->isVisible());
    harness->clearEvents();
    // Taps the place of the hidden button. The events were cleared first, so any sound or scene
    // change found below comes from this tap.
    tapOn(nextButton());
    EXPECT_TRUE(replaced().empty());
    EXPECT_TRUE(harness->soundsPlayed().empty());
    EXPECT_TRUE(guitarPlaying());
    harness->seconds(0.2);
    EXPECT_TRUE(nextButton()->isVisible());
    EXPECT_TRUE(guitarPlaying()) << "the song goes on until the child leaves";
    EXPECT_EQ(music(), "");
}

TEST_F(MusicSceneTest, PraiseEveryFourSecondsFromTheGuitarOnAlternatingAndNoStarBurst)
{
    harness->seconds(5.9);
    EXPECT_TRUE(praise().empty());
    harness->seconds(26.2 - 5.9);
    using Heard = std::vector<std::pair<double, std::string>>;
    // The seconds are compared exactly, so praise a single frame late, at 361 / 60, would fail.
    EXPECT_EQ(praise(), (Heard{{6, "sounds/amazing.wav"},
                               {10, "sounds/fabulous.wav"},
                               {14, "sounds/amazing.wav"},
                               {18, "sounds/fabulous.wav"},
                               {22, "sounds/amazing.wav"},
                               {26, "sounds/fabulous.wav"}}));
    // The burst has to exist in the scene, but idle: not active, and without a single particle
    // left over.
    auto* burst = dynamic_cast<ParticleSystem*>(picture("particals/cloth_stars.plist"));
    ASSERT_NE(burst, nullptr);
    EXPECT_FALSE(burst->isActive());
    EXPECT_EQ(burst->getParticleCount(), 0);
}

TEST_F(MusicSceneTest, NextStopsTheGuitarRestartsTheMusicAndGoesToTheTent)
{
    harness->seconds(10.1);
    // Remembered while the loop plays, so that after the tap the question is about this very loop.
    const unsigned guitar = guitarId();
    harness->clearEvents();
    tapOn(nextButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    EXPECT_FALSE(harness->audio().isLooping(guitar));
    EXPECT_EQ(lastMusicCall(), std::string("play ") + kMusic + " looping");
    // The music must come back at the volume it had on entry, not at some default.
    EXPECT_EQ(harness->audio().musicVolume(), 0.6f);
    expectOneFadeTo("CampScene");
    harness->seconds(1);
    EXPECT_EQ(runningScene(), "CampScene");
    EXPECT_EQ(music(), kMusic);
}

TEST_F(MusicSceneTest, BackBeforeTheGuitarLeavesTheMusicPlayingAndNoGuitarEverStarts)
{
    harness->seconds(1.5);
    harness->clearEvents();
    tapOn(backButton());
    EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound}));
    expectOneFadeTo("RoadScene");

    // By now 4.5 s have passed since the start, well beyond the 2 s at which the guitar would have
    // begun. Its pending start must have ended with the scene.
    harness->seconds(3);
    EXPECT_EQ(runningScene(), "RoadScene");
    EXPECT_EQ(guitarId(), 0u);
    EXPECT_TRUE(harness->eventsNamed("music").empty()) << "the music was never touched";
    EXPECT_EQ(music(), kMusic);
}

// Back once the song has started: the guitar stops with the level, and the
// music comes back as it does on next, so that the road is not silent.
TEST_F(MusicSceneTest, BackDuringTheSongStopsTheGuitarAndBringsTheMusicBack)
{
    // At 2.1 s the guitar has only just begun and next is still hidden; at 12 s next has been
    // showing for 2 s. Back has to behave the same in both.
    for (double at : {2.1, 12.0}) {
        // Each round enters a new level on the same harness. The second comes from the road the
        // first one ended on, with the music playing again.
        harness->director().replaceScene(MusicScene::createScene());
        harness->frames(1);
        harness->seconds(at);
        const unsigned guitar = guitarId();
        ASSERT_TRUE(harness->audio().isLooping(guitar)) << at;
        harness->clearEvents();
        tapOn(backButton());
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{kTapSound})) << at;
        EXPECT_FALSE(harness->audio().isLooping(guitar)) << at;
        EXPECT_EQ(music(), kMusic) << at;
        EXPECT_EQ(harness->audio().musicVolume(), 0.6f) << at;
        // An assertion, because the next line reads the first entry and must not do so on an empty
        // list.
        ASSERT_EQ(replaced().size(), 1u) << at;
        EXPECT_EQ(replaced()[0].text("scene"), "RoadScene") << at;

        harness->seconds(1);
        EXPECT_EQ(runningScene(), "RoadScene") << at;
        EXPECT_EQ(harness->audio().loopingCount(), 0u) << "no guitar plays on over the road";
        harness->clearEvents();
        harness->seconds(6.1);
        // The road's own praise is the single sound expected. Praise still running from the level
        // would add to it: after leaving at 12 s, its turns at 14 s and 18 s would both fall
        // within this window.
        EXPECT_EQ(harness->soundsPlayed(), (std::vector<std::string>{"sounds/amazing.wav"})) << "only the road's praise";
    }
}

TEST_F(MusicSceneTest, TapsAnywhereButTheButtonsChangeNothing)
{
    // Spots spread over the picture and near its corners. Each is both tapped and dragged from, in
    // three rounds: before the guitar, during it and once next is showing.
    const std::vector<Vec2> places = {{133, 350}, {252, 460}, {453, 420}, {543, 300}, {731, 308},
                                      {480, 600}, {20, 20},   {940, 20},  {700, 80},  {480, 320}};
    auto tapAll = [&] {
        for (Vec2 p : places) {
            harness->tap(p.x, p.y);
            harness->drag(p.x, p.y, p.x + 60, p.y - 40, 5);
        }
    };
    harness->clearEvents();
    tapAll();
    harness->seconds(3);
    tapAll();
    harness->seconds(8);
    ASSERT_TRUE(nextButton()->isVisible());
    tapAll();
    EXPECT_TRUE(replaced().empty());
    // Praise may sound during the test, so the list need not be empty; only the button's tap sound
    // must be missing.
    for (const std::string& sound : harness->soundsPlayed()) {
        EXPECT_NE(sound, kTapSound);
    }
    EXPECT_TRUE(guitarPlaying());
    // 15 s have passed, taps and drags included: the praise came on time.
    using Heard = std::vector<std::pair<double, std::string>>;
    EXPECT_EQ(praise(), (Heard{{6, "sounds/amazing.wav"}, {10, "sounds/fabulous.wav"}, {14, "sounds/amazing.wav"}}));
}

TEST_F(MusicSceneTest, TheLandscapeAndItsTreesSlidePastTheWindowsOverAndOver)
{
    Node* landscape = picture("road scene/1.png");
    Node* sky = picture("road scene/s1.png");
    const std::vector<Node*> hillTrees = allShowing("road scene/tree/2.png");
    const std::vector<Node*> roadTrees = allShowing("road scene/tree/1.png");
    ASSERT_EQ(hillTrees.size(), 18u);
    ASSERT_EQ(roadTrees.size(), 5u);
    // As children of the landscape the trees on the hills slide along with it and need no movement
    // of their own.
    for (Node* tree : hillTrees) {
        EXPECT_EQ(tree->getParent(), landscape);
    }
    EXPECT_EQ(roadTrees[4]->getPosition(), Vec2(1553.52f, 240));
    EXPECT_EQ(picture("music scene/bg.png")->getPosition(), Vec2(480, 320));
    EXPECT_EQ(hillTrees[0]->getAnchorPoint(), Vec2(0.5f, 0));
    // The trees sway from -3 degrees to 3 within the first 3 s; the tolerances allow for the
    // frames around each end.
    EXPECT_NEAR(hillTrees[0]->getRotation(), -3, 0.1);

    EXPECT_EQ(landscape->getPosition(), Vec2(960, 320));
    harness->seconds(3);
    EXPECT_NEAR(hillTrees[0]->getRotation(), 3, 0.15);
    harness->seconds(4.5);
    // After 7.5 s the landscape has gone from x 960 to 480, which is 64 points a second.
    EXPECT_NEAR(landscape->getPositionX(), 480, 1);
    EXPECT_NEAR(sky->getPositionX(), 480, 1);
    EXPECT_EQ(roadTrees[0]->getRotation(), 0) << "the trees by the road stand still";
    harness->seconds(7.6);
    // At that speed the 960 points take 15 s, and then it starts over. Now, at 15.1 s, it is 0.1 s
    // into the second round: 0.1 x 64 = 6.4 points.
    EXPECT_NEAR(landscape->getPositionX(), 960 - 6.4, 2) << "back at the start, sliding again";
    EXPECT_EQ(landscape->getPositionY(), 320);
}

TEST_F(MusicSceneTest, TheLoadingScreenWithSceneNumThreeLeadsHereAndTheRoadsNextToo)
{
    host.interstitialClosedAt(1);
    // A static member, so it is set before the loading scene is created and keeps its value after
    // that scene is gone.
    LoadingScene::sceneNum = 3;
    harness->director().replaceScene(LoadingScene::createScene());
    harness->frames(5);
    EXPECT_EQ(runningScene(), "MusicScene");
    // From here on the routes are checked as plain data, without running a scene. EXPECT_STREQ
    // compares the text of the names, not their addresses.
    EXPECT_STREQ(routeToLevel(8).scene, "MusicScene");
    EXPECT_TRUE(routeToLevel(8).throughLoading);
    EXPECT_STREQ(routeAfterLoading(3).scene, "MusicScene");
    EXPECT_STREQ(chainLinkOf("RoadScene").forward.scene, "MusicScene");
}

} // namespace
