/*
 * Leaves three levels by their back button at chosen moments and checks that the level has gone
 * quiet. everyMoment builds a table of named closures, and the parameterised test just calls the
 * one it is given. Each closure makes its own fixture, plays it to the moment, then hands over to
 * pressBackAndWatch, so rows share no game state.
 */
#include "DressupSceneFixture.h"
#include "IroningSceneFixture.h"
#include "SpaSceneFixture.h"

#include "engine/RefPtr.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Node;

// A level's own fixture, made afresh for one row of the table below.
template <class Level>
class Played final : public Level {
public:
    // The base class leaves TestBody pure virtual; this empty one lets the fixture be made as a
    // plain local object. Nothing calls SetUp or TearDown on such an object, so a fixture used
    // here must be ready once constructed.
    void TestBody() override {}

    // Back fades to `before` with the tap, and from then on nothing of the
    // level runs: no sound and no log line, nothing of it moves or changes,
    // and no loop of it plays on over the scene before.
    void pressBackAndWatch(const std::string& before)
    {
        // Sounds made on the way to the moment are dropped, so the tap's own sound must be the
        // only one left.
        this->harness->clearEvents();
        // Holding a reference keeps the level's layer alive after its scene is replaced, so its
        // state can still be read at the end.
        engine::RefPtr<Node> level(this->template layer<Node>());
        this->tapOn(this->backButton());
        EXPECT_EQ(this->harness->soundsPlayed(), (std::vector<std::string>{this->kTapSound}));
        this->expectOneFadeTo(before);

        const std::string left = this->stateOf(level.get());
        // Cleared a second time to drop the tap sound; whatever is recorded from here on counts
        // against the level.
        this->harness->clearEvents();
        // Longer than any wait written in the table below, the longest being 4.8, so that delayed
        // steps of the level would have time to show.
        this->wait(6);
        EXPECT_EQ(this->runningScene(), before);
        EXPECT_TRUE(this->harness->eventsNamed("sound").empty());
        EXPECT_TRUE(this->harness->logLines().empty());
        EXPECT_EQ(this->stateOf(level.get()), left);
        // A loop begun before the events were cleared leaves no new sound event, so it is counted
        // separately.
        EXPECT_EQ(this->harness->audio().loopingCount(), 0u) << "no loop of the level plays on";
    }
};

// The name ends up in the test's name, for example SpaScene_whileGurgling, so it must be unique
// and hold only letters, digits and underscores.
struct BackMoment {
    std::string name;
    std::function<void()> play;
};

void PrintTo(const BackMoment& m, std::ostream* out) { *out << m.name; }

// A moment of a level, reached by its fixture's own moves.
template <class Level>
struct Reach {
    const char* moment;
    // A plain function pointer: the lambdas in the table can't capture and work only through the
    // fixture passed to them.
    void (*reach)(Level&);
};

// The level `scene`, whose back leads to `before`, at each of its moments.
template <class Level>
void momentsOf(std::vector<BackMoment>& table, const char* scene, const char* before,
               const std::vector<Reach<Level>>& moments)
{
    for (const Reach<Level>& m : moments) {
        // The function pointer is copied, since the list of moments is gone by the time the
        // closure runs. `before` stays a bare pointer, so callers must pass a string that outlives
        // the table, such as a literal.
        table.push_back({std::string(scene) + "_" + m.moment, [before, reach = m.reach] {
                             Played<Level> level;
                             reach(level);
                             level.pressBackAndWatch(before);
                         }});
    }
}

// Runs while tests are being registered, so it may only describe the moments; no level is built
// until a row is played.
std::vector<BackMoment> everyMoment()
{
    using namespace spa_test;
    using dressup_test::DressupSceneTest;
    using ironing_test::IroningSceneTest;
    std::vector<BackMoment> table;
    // The level type is spelled out because it can't be deduced from a braced list of lambdas.
    momentsOf<SpaSceneTest>(
        table, "SpaScene", "SelectionScene",
        {{"atTheStart", [](SpaSceneTest&) {}},
         {"whileThePasteIsSqueezed",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::Paste);
              t.dragTo(t.toothPaste(), t.at(t.brushPaste()));
          }},
         {"whileTheCloseUpOpens",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::PastedBrush);
              t.dragTo(t.brushInHand(), t.fingerFor(t.brushInHand(), t.brushPaste(), t.centre(t.mouthTarget())));
          }},
         {"whileBrushing",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::Brushing);
              t.strokeWithoutLifting(t.brushInHand(), t.brushPaste(), t.teeth(), 10, 1);
          }},
         {"whileTheTapRuns",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::TapOn);
              t.tapOn(t.handleOff());
          }},
         {"whileGurgling",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::FullGlass);
              t.dragTo(t.waterGlass(), t.at(t.mouthOpen()));
              t.wait(1.5);
          }},
         {"withNextShown", [](SpaSceneTest& t) { t.playUpTo(Step::FirstHalfDone); }},
         {"withTheShowerSpraying",
          [](SpaSceneTest& t) {
              t.playUpTo(Step::RinseSoap);
              // No matching lift follows, so this finger is still down when back is tapped.
              t.down(t.at(t.shower()), 1);
              t.wait(0.5);
          }}});
    momentsOf<IroningSceneTest>(table, "IroningScene", "SpaScene",
                                {{"whileTheFirstClothSlidesIn", [](IroningSceneTest&) {}},
                                 {"whilePressing",
                                  [](IroningSceneTest& t) {
                                      t.wait(1);
                                      t.dragIron(ironing_test::kBoard);
                                      t.wait(1);
                                  }},
                                 {"withThePressedClothLeaving",
                                  [](IroningSceneTest& t) {
                                      t.wait(1);
                                      t.dragIron(ironing_test::kBoard);
                                      // The same moves as the row above, with 4.8 in place of 1
                                      // after the drag; the wait alone selects the later moment.
                                      t.wait(4.8);
                                  }},
                                 {"withNextShown", [](IroningSceneTest& t) {
                                      t.wait(1);
                                      for (int n = 0; n < ironing_test::kClothes; ++n) {
                                          t.ironCloth();
                                      }
                                      // A failed ASSERT returns from this lambda only; the back
                                      // press still follows, and the row is reported as failed.
                                      ASSERT_TRUE(t.nextButton()->isVisible());
                                  }}});
    momentsOf<DressupSceneTest>(table, "DressupScene", "IroningScene",
                                {{"atTheStart", [](DressupSceneTest&) {}},
                                 {"whileSmiling",
                                  [](DressupSceneTest& t) {
                                      t.tap(dressup_test::kShirts);
                                      t.wait(0.2);
                                  }},
                                 {"withNextShown", [](DressupSceneTest& t) {
                                      using namespace dressup_test;
                                      for (const Category& c : {kShirts, kGlasses, kPents, kShoes}) {
                                          t.tap(c);
                                      }
                                      t.wait(1.5);
                                  }}});
    return table;
}

class BackAtAnyMoment : public ::testing::TestWithParam<BackMoment> {};

TEST_P(BackAtAnyMoment, LeadsToTheSceneBeforeAndNothingOfTheLevelRunsOn) { GetParam().play(); }

INSTANTIATE_TEST_SUITE_P(Levels, BackAtAnyMoment, ::testing::ValuesIn(everyMoment()),
                         [](const auto& info) { return info.param.name; });

} // namespace
