/*
 * Checks the application's launch and its trips to the background and back. Launching sets up the
 * view and the canvas and runs the title screen, or fails without building a scene when there is
 * no view. Some tests call the application's methods directly to see their results, while others
 * go through launch() or the harness. The background tests compare the state before and after many
 * idle frames, to show that actions and sound go on from where they were.
 */
#include "support/GameTest.h"

#include "shell/ActivityScene.h"
#include "shell/GameApplication.h"
#include "story/Story.h"

#include "engine/Audio.h"

#include "engine/BasicActions.h"
#include "engine/GLView.h"
#include "engine/Sequence.h"

using namespace engine;
using testing_support::GameTest;

namespace {

using GameApplicationTest = GameTest;

TEST_F(GameApplicationTest, LaunchSetsUpTheCanvasAndRunsTheTitleScreen)
{
    GameApplication application(schoolTrip());
    // The context attributes come before the launch, because a view has to know them when it is
    // created.
    application.initGLContextAttrs();
    const GLContextAttrs attributes = GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attributes.redBits, attributes.greenBits, attributes.blueBits, attributes.alphaBits,
                                attributes.depthBits, attributes.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    EXPECT_TRUE(application.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
    // The view is used through its pointer from here on, so a missing one must end the test.
    ASSERT_NE(director->getOpenGLView(), nullptr);
    EXPECT_EQ(director->getOpenGLView()->getTitle(), "Tumbledale");
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), Size(960, 640));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(runningScene(), "MainScene");
    EXPECT_EQ(director->getVisibleSize(), Size(960, 640));
}

TEST_F(GameApplicationTest, AViewThatAlreadyExistsIsKept)
{
    GLView* existing = GLView::create("the activity's own view");
    // Installed before the launch, as an embedding activity would do, so the launch finds a view
    // and must leave its title alone.
    Director::getInstance()->setOpenGLView(existing);
    launch();
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), existing);
    EXPECT_EQ(existing->getTitle(), "the activity's own view");
}

TEST_F(GameApplicationTest, WithoutAViewTheLaunchBuildsNothingAndSaysSo)
{
    // A factory that returns null stands for a platform that cannot open a view.
    GLView::setFactory([](const std::string&) -> GLView* { return nullptr; });
    GameApplication application(schoolTrip());
    const bool launched = application.applicationDidFinishLaunching();
    // The factory is a static setting, so it is cleared before any check and cannot affect the
    // tests that follow.
    GLView::setFactory(nullptr);
    EXPECT_FALSE(launched);
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), nullptr);
    EXPECT_EQ(runningScene(), "");
}

TEST_F(GameApplicationTest, BackgroundFreezesTheSceneAndForegroundCarriesOnWithoutRepeats)
{
    GameApplication application(schoolTrip());
    application.applicationDidFinishLaunching();
    int calls = 0;
    Node* node = Node::create();
    Director::getInstance()->getRunningScene()->addChild(node);
    // A move of one second followed by a single callback, so both the position and the call count
    // show how much time the scene has seen.
    node->runAction(Sequence::create({MoveTo::create(1, {100, 0}), CallFunc::create([&calls] { ++calls; })}));
    harness->frames(30);
    application.applicationDidEnterBackground();
    // Five seconds, long enough to finish the sequence if background time counted. The position
    // must still be 50, halfway to 100.
    harness->frames(300);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    application.applicationWillEnterForeground();
    // 30 frames before the pause and 29 after make 59, one short of the full second; the next
    // frame completes it and makes the call.
    harness->frames(29);
    EXPECT_EQ(calls, 0);
    harness->frames(1);
    EXPECT_EQ(calls, 1);
    // Two more seconds show that coming back does not run the finished sequence again.
    harness->frames(120);
    EXPECT_EQ(calls, 1);
}

// Unseen, nothing is heard: the music and every effect, looping or not,
// hold where they are and go on from there when the game is seen again.
TEST_F(GameApplicationTest, BackgroundPausesEveryEffectAndTheMusicAndForegroundResumesThem)
{
    GameApplication application(schoolTrip());
    application.applicationDidFinishLaunching();
    harness->frames(10);
    AudioEngine* audio = AudioEngine::getInstance();
    // A looping effect and a short one are both started, so that the pause is tested on each kind;
    // the id is kept to ask later whether the loop survived.
    const unsigned crackle = audio->playEffect("sounds/fire_burning.mp3", true);
    audio->playEffect(ActivityScene::kTapSound);
    harness->clearEvents();
    // The launch has already made audio calls of its own, and this index lets the loop below start
    // after them.
    const std::size_t callsBefore = harness->audio().calls().size();

    // As the script's `background` and `foreground` do.
    harness->background();
    EXPECT_TRUE(harness->audio().effectsPaused());
    EXPECT_TRUE(harness->audio().musicPaused());
    harness->frames(600);
    harness->foreground();
    EXPECT_FALSE(harness->audio().effectsPaused());
    EXPECT_FALSE(harness->audio().musicPaused());

    EXPECT_TRUE(harness->audio().isLooping(crackle)) << "nothing is stopped";
    std::vector<std::string> calls;
    for (std::size_t i = callsBefore; i < harness->audio().calls().size(); ++i) {
        calls.push_back(harness->audio().calls()[i].op);
    }
    // Resuming undoes the pauses in reverse: music was paused last and comes back first.
    EXPECT_EQ(calls, (std::vector<std::string>{"pauseEffects", "pauseMusic", "resumeMusic", "resumeEffects"}));
    std::vector<std::string> traced;
    for (const TraceEvent& event : harness->events()) {
        traced.push_back(event.event + " " + event.text("op"));
    }
    // The trace shows the same nesting one level up, with the director stopping before any sound
    // is paused and starting again after the last one is resumed.
    EXPECT_EQ(traced, (std::vector<std::string>{"director stopAnimation", "sound pauseAll", "music pause",
                                                "music resume", "sound resumeAll", "director startAnimation"}));
}

} // namespace
