/*
 * Checks that the list of scene names and the lookup from name to factory agree, with one unknown
 * name as the counterexample.
 */
#include "shell/SceneChain.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(SceneRegistry, ListsEverySceneItCanBuildOnceTitleFirst)
{
    const std::vector<std::string> names = sceneNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "MainScene");
    // A set drops repeats, so equal sizes mean that no name is listed twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        EXPECT_NE(sceneFactoryOf(name), nullptr) << name;
    }
    EXPECT_EQ(sceneFactoryOf("NoSuchScene"), nullptr);
}

} // namespace
