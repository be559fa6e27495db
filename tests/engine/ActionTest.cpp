/*
 * Checks, frame by frame, when actions take effect and where they leave their node. The harness
 * advances the engine by a number of frames, and the expected values rest on 60 frames a second,
 * so half a second is 30 frames. Call-backs note the director's frame number, which lets a test
 * compare the exact frame of a step as well as the final state.
 */
#include "support/EngineTest.h"

#include "engine/Animation.h"
#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Gives each test a running empty scene with one node in it. The node has to be in that scene,
// because actions of a node outside it wait.
class ActionTest : public EngineTest {
protected:
    ActionTest() : layer(runEmptyScene()), node(Node::create()) { layer->addChild(node); }

    std::int64_t frame() const { return Director::getInstance()->getFrame(); }
    // The vector is held by reference and must outlive the action. The numbers are absolute,
    // counted from the frame 0 at which a test begins.
    CallFunc* recordFrame(std::vector<std::int64_t>& frames)
    {
        return CallFunc::create([this, &frames] { frames.push_back(frame()); });
    }

    Layer* layer;
    Node* node;
};

// Frame 90 of 180 is half way, at 150. After frame 179 the action must still be running short of
// the goal; frame 180 must land on it exactly and remove the action.
TEST_F(ActionTest, AThreeSecondMoveEndsOnFrame180)
{
    node->runAction(MoveTo::create(3, {300, 0}));
    harness->frames(90);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150);
    harness->frames(89);
    EXPECT_LT(node->getPositionX(), 300);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    harness->frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(300, 0));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// No frame is advanced here: actions of zero length, and a sequence made only of them, must be
// done when runAction returns.
TEST_F(ActionTest, InstantActionsApplyAtOnce)
{
    node->runAction(MoveTo::create(0, {12, 34}));
    EXPECT_EQ(node->getPosition(), Vec2(12, 34));
    node->runAction(FadeOut::create(0));
    EXPECT_EQ(node->getOpacity(), 0);
    node->runAction(Sequence::create({FadeIn::create(0), ScaleTo::create(0, 3, 4)}));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FLOAT_EQ(node->getScaleX(), 3);
    EXPECT_FLOAT_EQ(node->getScaleY(), 4);
}

// The steps last 30, 15 and 30 frames, so the call-backs are due at 30, 30 + 15 = 45 and 45 + 30 =
// 75.
TEST_F(ActionTest, SequenceStepsChainWithoutLosingOrRepeatingAFrame)
{
    std::vector<std::int64_t> calls;
    node->runAction(Sequence::create({MoveTo::create(0.5f, {30, 0}), MoveTo::create(0, {100, 100}), recordFrame(calls),
                                      DelayTime::create(0.25f), recordFrame(calls), MoveTo::create(0.5f, {100, 400}),
                                      recordFrame(calls)}));
    harness->frames(29);
    EXPECT_LT(node->getPositionX(), 30);
    harness->frames(1);
    // The jump and the call-back come in the frame the first move ends.
    EXPECT_EQ(node->getPosition(), Vec2(100, 100));
    harness->frames(15);
    // The first 15 frames use up the delay; these 15 are half of the last move, from 100 to 400,
    // which gives 250.
    harness->frames(15);
    EXPECT_FLOAT_EQ(node->getPositionY(), 250);
    harness->frames(30);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{30, 45, 75}));
    EXPECT_EQ(node->getPosition(), Vec2(100, 400));
}

// A round of 0.1 s is 6 frames, so 12000 frames hold 2000 rounds. As 0.1 has no exact binary form,
// a small error per round would add up, and so each call is checked, not just the last.
TEST_F(ActionTest, RepeatForeverDoesNotDriftOverThousandsOfRounds)
{
    std::vector<std::int64_t> calls;
    node->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), recordFrame(calls)})));
    Node* mover = Node::create();
    layer->addChild(mover);
    mover->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(1, {100, 0}), MoveTo::create(1, {0, 0}), MoveTo::create(0, {0, 50})})));
    harness->frames(6000 * 2);
    // Stops the test here on a wrong count, before front and back could read an empty vector.
    ASSERT_EQ(calls.size(), 2000u);
    EXPECT_EQ(calls.front(), 6);
    EXPECT_EQ(calls.back(), 12000);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        ASSERT_EQ(calls[i], 6 * static_cast<std::int64_t>(i + 1));
    }
    // 100 rounds of 2 s: each ends with the jump, in the frame of the second move's end.
    EXPECT_EQ(mover->getPosition(), Vec2(0, 50));
    // One more second completes the first move of round 101.
    harness->frames(60);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 100);
}

// The first call comes at frame 0, inside runAction. Later ones share the frame in which the delay
// before them ends, so 61 frames show 0, 30 and 60.
TEST_F(ActionTest, RoundsStartingWithACallBackCallItWhereTheLastRoundEnds)
{
    std::vector<std::int64_t> calls;
    node->runAction(RepeatForever::create(Sequence::create({recordFrame(calls), DelayTime::create(0.5f)})));
    harness->frames(61);
    EXPECT_EQ(calls, (std::vector<std::int64_t>{0, 30, 60}));
}

TEST_F(ActionTest, RotationsScalesAndFades)
{
    node->setRotation(-10);
    node->runAction(RotateTo::create(1, -35));
    harness->frames(30);
    // The turn is -25 degrees, and half of it from -10 is -22.5.
    EXPECT_FLOAT_EQ(node->getRotation(), -22.5f);
    harness->frames(30);
    EXPECT_FLOAT_EQ(node->getRotation(), -35);

    // Rotate-to takes the short way round; rotate-by turns as far as asked.
    node->setRotation(350);
    node->runAction(RotateTo::create(1, 10));
    harness->frames(60);
    // The short way from 350 is 20 degrees forward, and the result reads 10, not 370. The
    // rotate-by below starts from 10, reaches 100 after a quarter turn and ends at 370 without
    // wrapping.
    EXPECT_FLOAT_EQ(node->getRotation(), 10);
    node->runAction(RotateBy::create(1, 360));
    harness->frames(15);
    EXPECT_FLOAT_EQ(node->getRotation(), 100);
    harness->frames(45);
    EXPECT_FLOAT_EQ(node->getRotation(), 370);

    // A start at 0 would stay 0 if scaling multiplied the old value, so this needs a change by
    // difference.
    node->setScale(0, 1);
    node->runAction(ScaleTo::create(1, 1.0f));
    harness->frames(60);
    EXPECT_FLOAT_EQ(node->getScaleX(), 1);
    node->runAction(ScaleTo::create(0.5f, 2, 0.5f));
    harness->frames(30);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);

    node->setOpacity(55);
    node->runAction(FadeIn::create(0.1f));
    harness->frames(3);
    // The fade covers 255 - 55 = 200 in 6 frames; after 3 it has added 100.
    EXPECT_EQ(node->getOpacity(), 155);
    harness->frames(3);
    EXPECT_EQ(node->getOpacity(), 255);
}

// The move has made 10 of its 60 frames, so x stays at 10. The call-back was due at frame 30, well
// within the 120 frames that follow.
TEST_F(ActionTest, StoppingAllActionsEndsThemForGood)
{
    std::vector<std::int64_t> calls;
    node->runAction(Sequence::create({DelayTime::create(0.5f), recordFrame(calls)}));
    node->runAction(MoveTo::create(1, {60, 0}));
    harness->frames(10);
    node->stopAllActions();
    harness->frames(120);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
}

// The stop comes from within the sequence while it is being stepped. The two steps after it take
// no time and would run in the same frame, so this shows that the sequence ends at once.
TEST_F(ActionTest, ACallBackThatStopsItsOwnSequenceEndsIt)
{
    std::vector<std::int64_t> calls;
    node->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] { node->stopAllActions(); }),
                                      recordFrame(calls), MoveTo::create(0, {5, 5})}));
    harness->frames(60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsNotInTheRunningScene)
{
    Node* loose = Node::create();
    // No parent holds the node yet, so the test keeps its own reference and gives it back at the
    // end.
    loose->retain();
    loose->runAction(MoveTo::create(0.5f, {100, 0}));
    loose->runAction(MoveTo::create(0, {0, 7}));
    // Off the scene even an action of zero length waits, unlike in InstantActionsApplyAtOnce.
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    harness->frames(30);
    EXPECT_EQ(loose->getPosition(), Vec2(0, 0));
    layer->addChild(loose);
    // The 30 frames spent waiting do not count: the move needs its full half second after the node
    // joins the scene.
    harness->frames(30);
    EXPECT_FLOAT_EQ(loose->getPositionX(), 100);
    loose->release();
}

// The 100 paused frames add nothing: 15 frames before and 45 after make up the 60 of the move.
TEST_F(ActionTest, APausedDirectorFreezesActions)
{
    node->runAction(MoveTo::create(1, {60, 0}));
    harness->frames(15);
    harness->director().pause();
    harness->frames(100);
    EXPECT_FLOAT_EQ(node->getPositionX(), 15);
    harness->director().resume();
    harness->frames(45);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, AnimationShowsEachFrameForItsDelayAndKeepsTheLast)
{
    assets.sheet("sheet.plist", "sheet.png", 3, 10, 10, "h");
    SpriteFrameCache* frames = Director::getInstance()->getSpriteFrameCache();
    frames->addSpriteFramesWithFile("sheet.plist");
    Sprite* sprite = Sprite::createWithSpriteFrameName("h1.png");
    layer->addChild(sprite);
    Animation* animation = Animation::create();
    animation->setDelayPerUnit(0.3f);
    for (int i = 1; i <= 3; ++i) {
        animation->addSpriteFrame(frames->getSpriteFrameByName("h" + std::to_string(i) + ".png"));
    }
    std::vector<std::int64_t> calls;
    sprite->runAction(Sequence::create({Animate::create(animation), recordFrame(calls)}));
    std::vector<std::string> shown;
    for (int f = 0; f < 60; ++f) {
        harness->frames(1);
        // Index i holds the picture after frame i + 1, so index 17 is frame 18.
        shown.push_back(sprite->imageName());
    }
    EXPECT_EQ(shown[16], "h1.png");
    EXPECT_EQ(shown[17], "h2.png"); // frame 18: 0.3 s
    EXPECT_EQ(shown[35], "h3.png"); // frame 36: 0.6 s
    EXPECT_EQ(shown[59], "h3.png");
    // Three pictures of 18 frames each make 54: the last one is also held for its full delay
    // before the sequence goes on.
    EXPECT_EQ(calls, (std::vector<std::int64_t>{54}));
}

} // namespace
