/*
 * Checks the table of scenes that schoolTrip() returns for being consistent in itself. The tests
 * only read that one shared table, so their order doesn't matter. The first looks at names and
 * lookup, the second at map numbers, the third follows routes from row to row through find().
 */
#include "story/Story.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const Story& story = schoolTrip();

TEST(Story, ListsEverySceneOnceTitleFirstEachWithItsMaker)
{
    const std::vector<std::string> names = story.names();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "MainScene");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const SceneRow& row : story.scenes) {
        EXPECT_NE(row.make, nullptr) << row.scene;
        // Comparing addresses also catches a repeated name, since find() gives one row for a name
        // and the other row would differ.
        EXPECT_EQ(story.find(row.scene), &row) << row.scene;
    }
    EXPECT_EQ(story.find("NoSuchScene"), nullptr);
}

// The map's numbers are read off the rows: 1, 2, 3 ... in story order,
// none twice and none left out.
TEST(Story, TheMapNumbersCountFromOneInStoryOrder)
{
    int expected = 1;
    for (const SceneRow& row : story.scenes) {
        if (row.mapNumber != 0) {
            EXPECT_EQ(row.mapNumber, expected) << row.scene;
            ++expected;
        }
    }
    // The counter ends one past the last number, so 13 numbered rows leave it at 14.
    EXPECT_EQ(expected - 1, 13);
}

TEST(Story, EveryRouteLeadsToASceneOfTheStoryAndThroughLoadingOnlyWhereTheLoadingScreenLeads)
{
    ASSERT_NE(story.find(story.loadingScreen), nullptr);
    ASSERT_NE(story.leadLoadingScreenTo, nullptr);
    std::set<int> loadingSceneNums;
    for (const SceneRow& row : story.scenes) {
        if (row.loadingSceneNum != 0) {
            // insert() gives false in second when the number is already taken, so two rows can't
            // share one; 0 is left out.
            EXPECT_TRUE(loadingSceneNums.insert(row.loadingSceneNum).second) << row.scene;
        }
        for (const Route& route : {row.forward, row.back}) {
            if (!route.scene) {
                continue;
            }
            const SceneRow* next = story.find(route.scene);
            ASSERT_NE(next, nullptr) << row.scene << " leads to " << route.scene;
            if (route.throughLoading) {
                EXPECT_NE(next->loadingSceneNum, 0) << row.scene << " leads to " << route.scene;
            }
        }
    }
}

} // namespace
