#include "SceneChain.h"
#include "SceneFiles.h"

#include "menus/LoadingScene.h"

#include "engine/Director.h"

#include <array>
#include <stdexcept>

namespace {

constexpr Route kNone{};
constexpr Route fade(const char* scene) { return {scene, Transition::Fade, 0}; }
constexpr Route direct(const char* scene) { return {scene, Transition::Direct, 0}; }
constexpr Route throughLoading(int sceneNum, Transition transition)
{
    return {"LoadingScene", transition, sceneNum};
}

// The story order. The bathroom's first press of next stays in the scene
// (its shower half); the chain gives its second.
const std::array<ChainLink, 16> kChain{{
    {"MainScene", throughLoading(1, Transition::Direct), kNone},
    {"LoadingScene", kNone, kNone},
    {"SelectionScene", kNone, kNone},
    {"SpaScene", direct("IroningScene"), fade("SelectionScene")},
    {"IroningScene", fade("DressupScene"), fade("SpaScene")},
    {"DressupScene", fade("BreakFastScene"), fade("IroningScene")},
    {"BreakFastScene", fade("CarWashScene"), fade("DressupScene")},
    {"CarWashScene", fade("GoingForTrip"), fade("BreakFastScene")},
    {"GoingForTrip", fade("RoadScene"), fade("CarWashScene")},
    {"RoadScene", fade("MusicScene"), fade("GoingForTrip")},
    {"MusicScene", fade("CampScene"), fade("RoadScene")},
    {"CampScene", fade("FireScene"), fade("MusicScene")},
    {"FireScene", throughLoading(2, Transition::Fade), fade("CampScene")},
    {"FishScene", fade("FruitScene"), fade("FireScene")},
    {"FruitScene", fade("ParachuteScene"), throughLoading(2, Transition::Fade)},
    {"ParachuteScene", fade("MainScene"), fade("FruitScene")},
}};

} // namespace

const ChainLink& chainLinkOf(const std::string& scene)
{
    for (const ChainLink& link : kChain) {
        if (scene == link.scene) {
            return link;
        }
    }
    throw std::logic_error("the scene " + scene + " is not in the chain");
}

Route routeToLevel(int number)
{
    static constexpr std::array<Route, 13> kLevels{{
        direct("SpaScene"),
        direct("IroningScene"),
        direct("DressupScene"),
        direct("BreakFastScene"),
        direct("CarWashScene"),
        direct("GoingForTrip"),
        direct("RoadScene"),
        throughLoading(3, Transition::Direct),
        direct("CampScene"),
        direct("FireScene"),
        throughLoading(2, Transition::Direct),
        direct("FruitScene"),
        direct("ParachuteScene"),
    }};
    return number >= 1 && number <= 13 ? kLevels[number - 1] : kNone;
}

Route routeAfterLoading(int sceneNum)
{
    switch (sceneNum) {
    case 1: return direct("SelectionScene");
    case 2: return direct("FishScene");
    case 3: return direct("MusicScene");
    default: return kNone;
    }
}

void follow(const Route& route)
{
    if (!route.scene) {
        return;
    }
    if (route.loadingSceneNum != 0) {
        LoadingScene::sceneNum = route.loadingSceneNum;
    }
    SceneFactory make = sceneFactoryOf(route.scene);
    // The scene about to be built is the one whose files must be there.
    if (!make || !scene_files::readyOrLater(route.scene, [route] { follow(route); })) {
        return;
    }
    engine::Scene* next = make();
    engine::Director* director = engine::Director::getInstance();
    if (route.transition == Transition::Fade) {
        director->replaceSceneWithFade(next, 0.5f);
    } else {
        director->replaceScene(next);
    }
}
