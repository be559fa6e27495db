/*
 * Checks when the scheduler calls timers and per-frame updates, counted on a Ticker node inside a
 * running scene. The harness advances time in fixed steps of 1/60 s, so each expected count
 * follows from the number of frames.
 */
#include "support/EngineTest.h"

#include "engine/Director.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Ticker : public Node {
public:
    static Ticker* create() { return autoreleased(new Ticker()); }
    void tick(float) { ++ticks; if (ticks == stopAt) unscheduleAllCallbacks(); }
    void update(float delta) override { updates.push_back(delta); }

    int ticks = 0;
    // Ticks count from 1, so -1 never matches and the timer runs on.
    int stopAt = -1;
    std::vector<float> updates;
};

class SchedulerTest : public EngineTest {
protected:
    SchedulerTest() : layer(runEmptyScene()), ticker(Ticker::create()) { layer->addChild(ticker); }
    Layer* layer;
    Ticker* ticker;
};

// One frame lasts about 0.0167 s, enough for one tick, and the remaining 0.0067 s is carried over.
// That is why 60 frames give exactly 100 ticks and 720 give 1200.
TEST_F(SchedulerTest, ATimerShorterThanAFrameCatchesUp)
{
    ticker->schedule(&Ticker::tick, 0.01f);
    harness->frames(1);
    EXPECT_EQ(ticker->ticks, 1);
    harness->frames(59);
    EXPECT_EQ(ticker->ticks, 100);
    harness->frames(660);
    EXPECT_EQ(ticker->ticks, 1200);
}

TEST_F(SchedulerTest, UnschedulingInsideATickStopsTheCatchUpAtOnce)
{
    ticker->stopAt = 3;
    ticker->schedule(&Ticker::tick, 0.01f);
    harness->frames(10);
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, IntervalsLongerThanAFrameFireOnTime)
{
    ticker->schedule(&Ticker::tick, 0.5f);
    harness->frames(29);
    EXPECT_EQ(ticker->ticks, 0);
    harness->frames(1);
    EXPECT_EQ(ticker->ticks, 1);
    harness->frames(570);
    EXPECT_EQ(ticker->ticks, 20);
}

TEST_F(SchedulerTest, UpdatesComeEveryFrameWithTheFixedStep)
{
    ticker->scheduleUpdate();
    harness->frames(3);
    ASSERT_EQ(ticker->updates.size(), 3u);
    EXPECT_FLOAT_EQ(ticker->updates[0], 1.0f / 60);
    ticker->unscheduleUpdate();
    harness->frames(3);
    EXPECT_EQ(ticker->updates.size(), 3u);
}

TEST_F(SchedulerTest, TimersFreezeWhilePausedOrOutOfTheScene)
{
    ticker->schedule(&Ticker::tick, 0.01f);
    harness->director().pause();
    harness->frames(60);
    EXPECT_EQ(ticker->ticks, 0);
    harness->director().resume();
    // Paused time is not made up for: 100 ticks, not 200.
    harness->frames(60);
    EXPECT_EQ(ticker->ticks, 100);

    // Removal drops the parent's reference, so this one keeps the ticker alive until it is added
    // again. Removing without cleanup keeps its timer.
    ticker->retain();
    ticker->removeFromParentAndCleanup(false);
    harness->frames(60);
    EXPECT_EQ(ticker->ticks, 100);
    layer->addChild(ticker);
    ticker->release();
    harness->frames(60);
    EXPECT_EQ(ticker->ticks, 200);
}

} // namespace
