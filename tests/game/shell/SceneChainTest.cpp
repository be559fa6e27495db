/*
 * Checks how the rows of a story become routes, and what following a route builds. Each row's make
 * function notes its name in `made`, and the story's callback notes its number in
 * `loadingLeadsTo`, so a test can tell what was built and where the loading screen was sent. The
 * fixture clears both before each test.
 */
#include "support/GameTest.h"

#include "shell/SceneChain.h"
#include "story/Story.h"

#include <vector>

using namespace engine;
using testing_support::GameTest;

namespace {

// A story of the frame's own, with none of the game's scenes: the chain
// knows only what its rows say.
std::vector<std::string> made;
// The number last given to the loading screen; 0 means it was told nothing.
int loadingLeadsTo = 0;

// The name is a template argument so that each row gets a plain function pointer that still knows
// which scene it makes.
template <const char* Name>
Scene* make()
{
    made.emplace_back(Name);
    return Scene::create();
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char kTitle[] = "Title", kWait[] = "Wait", kMap[] = "Map", kFirst[] = "First", kSecond[] = "Second";

// Second stands before First although its map number is higher, so a list in row order would fail.
// First leads forward to a scene that has no row.
constexpr SceneRow kRows[] = {
    {.scene = kTitle, .make = &make<kTitle>, .forward = throughLoading(kMap, Transition::Direct)},
    {.scene = kWait, .make = &make<kWait>},
    {.scene = kMap, .make = &make<kMap>, .loadingSceneNum = 1},
    {.scene = kSecond, .make = &make<kSecond>, .mapNumber = 2, .loadingSceneNum = 5},
    {.scene = kFirst, .make = &make<kFirst>, .mapNumber = 1, .forward = fade("Missing")},
};

constexpr Story kLittleStory{
    .scenes = kRows,
    .loadingScreen = kWait,
    .leadLoadingScreenTo = [](int sceneNum) { loadingLeadsTo = sceneNum; },
};

class SceneChainTest : public GameTest {
protected:
    SceneChainTest()
    {
        made.clear();
        loadingLeadsTo = 0;
        tellStory(kLittleStory);
    }
    // The story told outlives the test, so the game's own is put back for whatever runs next.
    ~SceneChainTest() override { tellStory(schoolTrip()); }

    // The transitions of the scene changes since the last clearEvents; a direct one reads "none".
    std::vector<std::string> replaced() const
    {
        std::vector<std::string> transitions;
        for (const TraceEvent& event : harness->eventsNamed("replace")) {
            transitions.push_back(event.text("transition"));
        }
        return transitions;
    }
};

TEST_F(SceneChainTest, TheMapListsItsLevelsByNumberAndStartsThemFromTheRows)
{
    const std::vector<const SceneRow*> levels = levelsOnMap();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_STREQ(levels[0]->scene, kFirst);
    EXPECT_STREQ(levels[1]->scene, kSecond);

    EXPECT_STREQ(routeToLevel(1).scene, kFirst);
    EXPECT_FALSE(routeToLevel(1).throughLoading);
    EXPECT_EQ(routeToLevel(1).transition, Transition::Direct);
    // The loading screen leads to the second, so the map goes through it.
    EXPECT_STREQ(routeToLevel(2).scene, kSecond);
    EXPECT_TRUE(routeToLevel(2).throughLoading);
    // A number without a level gives a route whose scene is null; it does not throw.
    for (int number : {0, 3, -1}) {
        EXPECT_EQ(routeToLevel(number).scene, nullptr) << number;
    }
}

TEST_F(SceneChainTest, TheLoadingScreenLeadsWhereARowSaysAndNowhereElse)
{
    EXPECT_STREQ(routeAfterLoading(1).scene, kMap);
    EXPECT_STREQ(routeAfterLoading(5).scene, kSecond);
    EXPECT_EQ(routeAfterLoading(5).transition, Transition::Direct);
    // 2 is Second's number on the map, not its loading number, so it leads nowhere here.
    for (int sceneNum : {0, 2, 6}) {
        EXPECT_EQ(routeAfterLoading(sceneNum).scene, nullptr) << sceneNum;
    }
}

TEST_F(SceneChainTest, ARouteThroughLoadingTellsTheLoadingScreenWhereToLeadAndBuildsIt)
{
    // The map's loading number is 1. Only the loading screen is built; the map itself is not.
    follow(chainLinkOf(kTitle).forward);
    EXPECT_EQ(loadingLeadsTo, 1);
    EXPECT_EQ(made, (std::vector<std::string>{kWait}));
    EXPECT_EQ(replaced(), (std::vector<std::string>{"none"}));

    harness->clearEvents();
    follow(routeToLevel(2));
    EXPECT_EQ(loadingLeadsTo, 5);
    EXPECT_EQ(made, (std::vector<std::string>{kWait, kWait}));

    harness->clearEvents();
    follow(routeToLevel(1));
    EXPECT_EQ(made, (std::vector<std::string>{kWait, kWait, kFirst}));
    EXPECT_EQ(replaced(), (std::vector<std::string>{"none"}));
}

TEST_F(SceneChainTest, ARouteToASceneNotInTheStoryOrToNoneLeavesEverythingAsItIs)
{
    // One route names a scene without a row, the other was never set; following either does
    // nothing. Asking for the link of an unknown scene throws instead.
    follow(chainLinkOf(kFirst).forward);
    follow(chainLinkOf(kFirst).back);
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(replaced().empty());
    EXPECT_EQ(loadingLeadsTo, 0);
    EXPECT_THROW(chainLinkOf("Missing"), std::logic_error);
}

} // namespace
