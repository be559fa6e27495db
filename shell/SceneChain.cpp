/*
 * Answers questions of order from the one told story and carries out moves between scenes. The
 * lookups turn a scene name, map number or loading number into a row or a Route; follow turns a
 * Route into a running scene. The story is held by pointer and must stay alive while any lookup
 * can run.
 */
#include "SceneChain.h"
#include "SceneAhead.h"
#include "SceneFiles.h"

#include "engine/Director.h"

#include <algorithm>
#include <stdexcept>

namespace {

const Story* told = nullptr;

} // namespace

void tellStory(const Story& story) { told = &story; }

const Story& toldStory()
{
    if (!told) {
        throw std::logic_error("no story has been told: the application tells it before its first scene");
    }
    return *told;
}

const SceneRow& chainLinkOf(const std::string& scene)
{
    if (const SceneRow* row = toldStory().find(scene)) {
        return *row;
    }
    throw std::logic_error("the scene " + scene + " is not in the story");
}

const FrameValues& frameValuesOf(const std::string& scene) { return chainLinkOf(scene).frame; }

std::vector<const SceneRow*> levelsOnMap()
{
    std::vector<const SceneRow*> levels;
    for (const SceneRow& row : toldStory().scenes) {
        if (row.mapNumber != 0) {
            levels.push_back(&row);
        }
    }
    std::sort(levels.begin(), levels.end(),
              [](const SceneRow* a, const SceneRow* b) { return a->mapNumber < b->mapNumber; });
    return levels;
}

Route routeToLevel(int number)
{
    for (const SceneRow& row : toldStory().scenes) {
        // Zero marks rows off the map, so asking for 0 must match none. With the school trip's
        // rows, 1 goes directly to SpaScene, while 11 goes to FishScene through the loading
        // screen.
        if (number != 0 && row.mapNumber == number) {
            return row.loadingSceneNum != 0 ? throughLoading(row.scene, Transition::Direct) : direct(row.scene);
        }
    }
    return {};
}

Route routeAfterLoading(int sceneNum)
{
    for (const SceneRow& row : toldStory().scenes) {
        if (sceneNum != 0 && row.loadingSceneNum == sceneNum) {
            return direct(row.scene);
        }
    }
    return {};
}

const char* sceneBuiltFirst(const Route& route)
{
    return route.scene && route.throughLoading ? toldStory().loadingScreen : route.scene;
}

void follow(const Route& route)
{
    if (!route.scene) {
        return;
    }
    const Story& story = toldStory();
    const SceneRow* next = story.find(route.scene);
    if (route.throughLoading && next) {
        // Set before the loading screen is made: routeAfterLoading finds the target again from
        // this number alone.
        story.leadLoadingScreenTo(next->loadingSceneNum);
        next = story.find(story.loadingScreen);
    }
    // The scene about to be built is the one whose files must be there.
    if (!next || !scene_files::readyOrLater(next->scene, [route] { follow(route); })) {
        // When the gate holds the call back, it later runs follow from the start, which sets the
        // loading number again in case another route changed it.
        return;
    }
    engine::Scene* scene = next->make();
    engine::Director* director = engine::Director::getInstance();
    if (route.transition == Transition::Fade) {
        director->replaceSceneWithFade(scene, 0.5f);
    } else {
        director->replaceScene(scene);
    }
    // Whatever it took of the pictures prepared is its own now.
    scene_ahead::giveBack();
}
