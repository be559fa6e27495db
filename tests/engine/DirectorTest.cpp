/*
 * Checks how the Director changes scenes, pauses, goes to the background and keeps or drops
 * pictures. Most tests watch a Probe, a layer whose action, timer and touch listener count what
 * reaches it and whose destructor sets a flag. A replacement is only noted when asked for and
 * carried out by the next frame, so tests look both before and after harness->frames(1). The
 * expected counts take a frame as a sixtieth of a second: six frames make one action tick and
 * thirty make one timer tick.
 */
#include "support/EngineTest.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;
using testing_support::EngineTest;

namespace {

// A scene layer that counts what happens to it, and says when it dies.
class Probe : public Layer {
public:
    // Builds a scene with one probe in it. The caller gets the probe as a bare pointer, which is
    // valid only while the scene lives; `destroyed` is how a test learns of its death without
    // touching it.
    static Scene* scene(Probe** made, bool* destroyed = nullptr)
    {
        auto* probe = new Probe();
        probe->destroyed_ = destroyed;
        probe->init();
        // Gives up the reference from new, so the scene that takes the probe as a child is what
        // keeps it alive.
        autoreleased(probe);
        Scene* scene = Scene::create();
        scene->addChild(probe);
        // The delay comes first in each round, so the first tick is at 0.1 seconds and not at the
        // start.
        probe->runAction(RepeatForever::create(
            Sequence::create({DelayTime::create(0.1f), CallFunc::create([probe] { ++probe->actionTicks; })})));
        probe->schedule([probe](float) { ++probe->timerTicks; }, 0.5f, "timer");
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [probe](Touch*, Event*) {
            ++probe->touches;
            // Claims the touch, as a listener must to be the one that handles it.
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, probe);
        if (made) {
            *made = probe;
        }
        return scene;
    }
    ~Probe() override
    {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }

    int actionTicks = 0;
    int timerTicks = 0;
    int touches = 0;

private:
    bool* destroyed_ = nullptr;
};

class DirectorTest : public EngineTest {
protected:
    // Both members below already have their initial values here, so the flag's address can be
    // handed out and `first` is not reset afterwards.
    DirectorTest() { harness->run(Probe::scene(&first, &firstDestroyed)); }
    // The names of all scenes that came to run, in order, with the fixture's own first scene
    // included.
    std::vector<std::string> replacements() const
    {
        std::vector<std::string> names;
        for (const TraceEvent& e : harness->eventsNamed("running")) {
            names.push_back(e.text("scene"));
        }
        return names;
    }

    Probe* first = nullptr;
    bool firstDestroyed = false;
};

TEST_F(DirectorTest, ADirectReplacementTakesEffectNextFrameAndDestroysTheOldScene)
{
    harness->frames(6);
    ASSERT_EQ(first->actionTicks, 1);
    Probe* second = nullptr;
    harness->director().replaceScene(Probe::scene(&second));
    // The old scene must outlive the call, since a replacement is often asked for from inside that
    // scene's own callbacks.
    EXPECT_FALSE(firstDestroyed);
    harness->frames(1);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(harness->director().getRunningScene()->getChildren().front(), second);
    // One timer and one listener are left, those of the second probe: the first took its own along
    // when it was destroyed.
    EXPECT_EQ(Director::getInstance()->getScheduler()->timerCount(), 1u);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher()->listenerCount(), 1u);
    harness->frames(6);
    EXPECT_EQ(second->actionTicks, 1);
    EXPECT_EQ(replacements(), (std::vector<std::string>{"Probe", "Probe"}));
    // The first of the two events belongs to the scene the fixture started.
    const auto replace = harness->eventsNamed("replace");
    ASSERT_EQ(replace.size(), 2u);
    EXPECT_EQ(replace[1].text("transition"), "none");
}

TEST_F(DirectorTest, AFadeRunsTheNewSceneAtOnceAndDestroysTheOldOneAtItsEnd)
{
    Probe* second = nullptr;
    harness->director().replaceSceneWithFade(Probe::scene(&second), 0.5f);
    harness->frames(1);
    EXPECT_TRUE(harness->director().isInTransition());
    // Taken once the fade has begun, so any later tick of the old scene would show.
    const int oldTicks = first->actionTicks;
    harness->frames(12);
    EXPECT_EQ(first->actionTicks, oldTicks);
    // Twelve frames are 0.2 seconds, two rounds of the 0.1-second action, so the new scene does
    // not wait for the fade to end.
    EXPECT_EQ(second->actionTicks, 2);
    // Input is off while the fade runs.
    harness->tap(10, 10);
    EXPECT_EQ(second->touches, 0);
    harness->frames(14);
    // These two checks pin the end of the fade to a single frame: the old scene is still alive
    // here and gone one frame later.
    EXPECT_FALSE(firstDestroyed);
    harness->frames(1);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_FALSE(harness->director().isInTransition());
    harness->tap(10, 10);
    EXPECT_EQ(second->touches, 1);
    const auto replace = harness->eventsNamed("replace");
    EXPECT_EQ(replace.back().text("transition"), "fade");
    EXPECT_DOUBLE_EQ(*replace.back().number("seconds"), 0.5);
}

TEST_F(DirectorTest, WhenSeveralReplacementsAreAskedForTheLastWins)
{
    Probe* second = nullptr;
    Probe* third = nullptr;
    bool secondDestroyed = false;
    harness->director().replaceScene(Probe::scene(&second, &secondDestroyed));
    harness->director().replaceScene(Probe::scene(&third));
    harness->frames(1);
    // The second scene never ran, yet it must be released when the third takes its place.
    EXPECT_TRUE(secondDestroyed);
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(harness->director().getRunningScene()->getChildren().front(), third);
    // Only the first and the third scene ever ran.
    EXPECT_EQ(replacements().size(), 2u);
}

TEST_F(DirectorTest, PauseFreezesTimersAndActionsButTouchesStillArrive)
{
    harness->director().pause();
    // A whole second, which would give ten action ticks and two timer ticks if time went on.
    harness->frames(60);
    harness->tap(5, 5);
    EXPECT_EQ(first->actionTicks, 0);
    EXPECT_EQ(first->timerTicks, 0);
    EXPECT_EQ(first->touches, 1);
    harness->director().resume();
    harness->frames(30);
    // Thirty frames are 0.5 seconds, so five ticks and one: the paused second is not made up for.
    EXPECT_EQ(first->actionTicks, 5);
    EXPECT_EQ(first->timerTicks, 1);
}

TEST_F(DirectorTest, BackgroundStopsTheFrameLoopAndForegroundCarriesOn)
{
    harness->frames(3);
    harness->background();
    harness->frames(100);
    // The hundred frames asked for in the background are not counted at all.
    EXPECT_EQ(harness->director().getFrame(), 3);
    EXPECT_EQ(first->actionTicks, 0);
    harness->foreground();
    harness->frames(3);
    // The three frames before the break still count: with these three they make six, or 0.1
    // seconds.
    EXPECT_EQ(first->actionTicks, 1);
    harness->frames(54);
    // 3 + 3 + 54 frames are one second, so ten action ticks and two timer ticks.
    EXPECT_EQ(first->actionTicks, 10);
    EXPECT_EQ(first->timerTicks, 2);
    const auto ops = harness->eventsNamed("director");
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].text("op"), "stopAnimation");
    EXPECT_EQ(ops[1].text("op"), "startAnimation");
}

TEST_F(DirectorTest, PicturesNoSceneUsesAreReleasedAfterAReplacement)
{
    assets.picture("old.png", 8, 8);
    assets.picture("shared.png", 8, 8);
    assets.picture("new.png", 8, 8);
    auto sceneWith = [](std::initializer_list<const char*> pictures) {
        Probe* probe = nullptr;
        Scene* scene = Probe::scene(&probe);
        for (const char* picture : pictures) {
            probe->addChild(Sprite::create(picture));
        }
        return scene;
    };
    harness->director().replaceScene(sceneWith({"old.png", "shared.png"}));
    harness->frames(1);
    // Built while the scene before it still runs, so shared.png is in use throughout and must
    // survive the change.
    harness->director().replaceScene(sceneWith({"shared.png", "new.png"}));
    harness->frames(1);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    EXPECT_EQ(cache->textureForKey("old.png"), nullptr);
    EXPECT_NE(cache->textureForKey("shared.png"), nullptr);
    EXPECT_NE(cache->textureForKey("new.png"), nullptr);
}

// Records which pictures it was asked to upload ahead of drawing them.
class UploadRecorder : public Renderer {
public:
    void beginFrame() override {}
    void drawQuad(Texture&, const Quad&, BlendMode) override {}
    void fillCanvas(RGBA) override {}
    void endFrame() override {}
    void forgetTexture(Texture*, void*) override {}
    void prepare(Texture& texture) override { prepared.push_back(texture.path()); }

    std::vector<std::string> prepared;
};

// A picture not drawn yet (a hidden sprite) goes to the renderer ahead of
// time, but not in the frame that starts its scene: that frame has enough
// to do, also when a fade still shows the scene before.
TEST_F(DirectorTest, PicturesNotDrawnYetAreUploadedAheadButNotInTheFrameThatStartsTheirScene)
{
    assets.picture("hidden.png", 8, 8);
    // Once with no fade and once with one, in which the old scene is still on show while the new
    // one starts.
    for (const float fadeSeconds : {0.0f, 0.5f}) {
        UploadRecorder renderer;
        // An empty scene takes over from the last round's, which would otherwise still be using
        // hidden.png.
        harness->run(Scene::create());
        harness->frames(1);
        harness->director().drawScene(renderer);
        Scene* scene = Scene::create();
        Sprite* hidden = Sprite::create("hidden.png");
        // Drawing skips a hidden sprite, so its picture can reach the renderer only through
        // prepare().
        hidden->setVisible(false);
        scene->addChild(hidden);
        harness->director().replaceSceneWithFade(scene, fadeSeconds);

        harness->frames(1);
        harness->director().drawScene(renderer);
        EXPECT_TRUE(renderer.prepared.empty()) << fadeSeconds;
        harness->frames(1);
        harness->director().drawScene(renderer);
        EXPECT_EQ(renderer.prepared, std::vector<std::string>{"hidden.png"}) << fadeSeconds;
        // A full second, longer than the half-second fade, so no transition runs on into the next
        // round.
        harness->frames(60);
    }
}

// The pictures of a scene about to be built are read, decoded and handed
// to the renderer ahead; the scene built then takes them as they are, and
// what it does not take goes at once. A picture that cannot be read is
// left for the build, which reports it once.
TEST_F(DirectorTest, PicturesPreparedAheadAreReadyForTheSceneThatTakesThemAndTheOthersGo)
{
    for (const char* picture : {"shown.png", "taken.png", "not-taken.png", "earlier.png"}) {
        assets.picture(picture, 8, 8);
    }
    const auto sceneWith = [](const char* picture) {
        Scene* scene = Scene::create();
        scene->addChild(Sprite::create(picture));
        return scene;
    };
    UploadRecorder renderer;
    TextureCache* cache = Director::getInstance()->getTextureCache();
    harness->run(sceneWith("shown.png"));
    harness->frames(2);
    harness->director().drawScene(renderer);

    // Only one set is held at a time: preparing for "Next" drops earlier.png, which nothing else
    // uses.
    cache->prepareAhead("Earlier", {"earlier.png"});
    // One picture for each case: used by the next scene, not used by it, not readable, and already
    // in use by the running scene.
    cache->prepareAhead("Next", {"taken.png", "not-taken.png", "missing.png", "shown.png"});
    EXPECT_EQ(cache->preparedAheadFor(), "Next");
    EXPECT_EQ(cache->textureForKey("earlier.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("missing.png"), nullptr);
    harness->frames(1);
    harness->director().drawScene(renderer);
    for (const char* prepared : {"taken.png", "not-taken.png"}) {
        EXPECT_TRUE(cache->textureForKey(prepared)->pixelsDecoded()) << prepared;
        EXPECT_NE(std::ranges::find(renderer.prepared, prepared), renderer.prepared.end()) << prepared;
    }

    // Kept to compare by address below, which shows that the sprite took the prepared texture and
    // did not load another.
    Texture* taken = cache->textureForKey("taken.png");
    Scene* next = sceneWith("taken.png");
    next->addChild(Sprite::create("missing.png"));
    harness->director().replaceScene(next);
    // Must come after the next scene is built. Its sprite then holds taken.png, while
    // not-taken.png has no user left and goes.
    cache->letGoOfPrepared();
    EXPECT_EQ(cache->preparedAheadFor(), "");
    EXPECT_EQ(cache->textureForKey("taken.png"), taken);
    EXPECT_EQ(cache->textureForKey("not-taken.png"), nullptr);
    // The replacement is only noted so far, so the running scene still uses shown.png; the next
    // frame ends that.
    EXPECT_NE(cache->textureForKey("shown.png"), nullptr);
    harness->frames(1);
    EXPECT_EQ(cache->textureForKey("shown.png"), nullptr);
    // missing.png was tried twice, when prepared and when built, but only the build reports it.
    ASSERT_EQ(harness->eventsNamed("asset").size(), 1u);
    EXPECT_EQ(harness->eventsNamed("asset")[0].text("path"), "missing.png");
}

TEST_F(DirectorTest, TheVisibleSizeIsTheDesignCanvas)
{
    EXPECT_EQ(harness->director().getVisibleSize(), Size(960, 640));
    GLView* view = GLView::create("Tumbledale");
    view->setFrameSize({1920, 1080});
    // Exact fit: the corners of the window are the corners of the canvas.
    EXPECT_EQ(view->frameToView({1920, 0}), Vec2(960, 0));
    // Each axis has its own scale: 960 * 960 / 1920 is 480 and 540 * 640 / 1080 is 320, so the
    // window's shape need not match the canvas.
    EXPECT_EQ(view->frameToView({960, 540}), Vec2(480, 320));
}

} // namespace
