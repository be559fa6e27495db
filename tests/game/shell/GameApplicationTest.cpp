#include "support/GameTest.h"

#include "shell/GameApplication.h"
#include "story/Story.h"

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
    application.initGLContextAttrs();
    const GLContextAttrs attributes = GLView::getGLContextAttrs();
    EXPECT_EQ((std::vector<int>{attributes.redBits, attributes.greenBits, attributes.blueBits, attributes.alphaBits,
                                attributes.depthBits, attributes.stencilBits}),
              (std::vector<int>{8, 8, 8, 8, 24, 8}));

    EXPECT_TRUE(application.applicationDidFinishLaunching());
    Director* director = Director::getInstance();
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
    Director::getInstance()->setOpenGLView(existing);
    launch();
    EXPECT_EQ(Director::getInstance()->getOpenGLView(), existing);
    EXPECT_EQ(existing->getTitle(), "the activity's own view");
}

TEST_F(GameApplicationTest, BackgroundFreezesTheSceneAndForegroundCarriesOnWithoutRepeats)
{
    GameApplication application(schoolTrip());
    application.applicationDidFinishLaunching();
    int calls = 0;
    Node* node = Node::create();
    Director::getInstance()->getRunningScene()->addChild(node);
    node->runAction(Sequence::create({MoveTo::create(1, {100, 0}), CallFunc::create([&calls] { ++calls; })}));
    harness->frames(30);
    application.applicationDidEnterBackground();
    harness->frames(300);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    application.applicationWillEnterForeground();
    harness->frames(29);
    EXPECT_EQ(calls, 0);
    harness->frames(1);
    EXPECT_EQ(calls, 1);
    harness->frames(120);
    EXPECT_EQ(calls, 1);
}

} // namespace
