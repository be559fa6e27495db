/*
 * Ties the class names of the scenes to the functions that build them, so the route tables can
 * name a scene as text without knowing its class. The lookup and the list of names read the same
 * array and therefore cannot disagree.
 */
#include "SceneChain.h"

#include "levels/bus/CarWashScene.h"
#include "levels/bus/GoingForTrip.h"
#include "levels/bus/MusicScene.h"
#include "levels/bus/RoadScene.h"
#include "levels/camp/CampScene.h"
#include "levels/camp/FireScene.h"
#include "levels/camp/FishScene.h"
#include "levels/camp/FruitScene.h"
#include "levels/camp/ParachuteScene.h"
#include "levels/morning/BreakFastScene.h"
#include "levels/morning/DressupScene.h"
#include "levels/morning/IroningScene.h"
#include "levels/morning/SpaScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainScene.h"
#include "menus/SelectionScene.h"

#include <span>
#include <utility>

namespace {

using Entry = std::pair<const char*, SceneFactory>;

// The array is static because the span only points to it and must stay valid after the return. A
// scene added here also needs a row in kChain and in kFrames wherever those are asked for it,
// since both lookups throw on an unknown name.
std::span<const Entry> registeredScenes()
{
    // A scene joins the chain when its class is listed here.
    static const std::pair<const char*, SceneFactory> kScenes[] = {
        {"MainScene", &MainScene::createScene},
        {"LoadingScene", &LoadingScene::createScene},
        {"SelectionScene", &SelectionScene::createScene},
        {"SpaScene", &SpaScene::createScene},
        {"IroningScene", &IroningScene::createScene},
        {"DressupScene", &DressupScene::createScene},
        {"BreakFastScene", &BreakFastScene::createScene},
        {"CarWashScene", &CarWashScene::createScene},
        {"GoingForTrip", &GoingForTrip::createScene},
        {"RoadScene", &RoadScene::createScene},
        {"MusicScene", &MusicScene::createScene},
        {"CampScene", &CampScene::createScene},
        {"FireScene", &FireScene::createScene},
        {"FishScene", &FishScene::createScene},
        {"FruitScene", &FruitScene::createScene},
        {"ParachuteScene", &ParachuteScene::createScene},
    };
    return kScenes;
}

} // namespace

// Only returns the function, so no scene is built by asking. An unknown name gives nullptr, on
// which follow leaves the running scene in place.
SceneFactory sceneFactoryOf(const std::string& scene)
{
    for (const auto& [name, make] : registeredScenes()) {
        if (scene == name) {
            return make;
        }
    }
    return nullptr;
}

std::vector<std::string> sceneNames()
{
    std::vector<std::string> names;
    for (const auto& entry : registeredScenes()) {
        names.emplace_back(entry.first);
    }
    return names;
}
