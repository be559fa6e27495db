/*
 * Holds the school trip as constant data: one row for each scene, wrapped in the Story that
 * schoolTrip hands out. Routes name scenes by text, and a name that matches no row makes follow do
 * nothing, so a renamed scene must change in its row and in the routes that lead to it. Map
 * numbers run from 1 to 13, and loading numbers other than 0 must differ from each other, because
 * the lookups take the first match. A route through loading needs a target with a loading number,
 * as SelectionScene (1) and FishScene (2) have.
 */
#include "Story.h"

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

namespace {

using engine::Color3B;
using engine::Vec2;

// The levels whose firework runs unseen until a success shows it; they
// swallow their touches.
constexpr FrameValues firework(const char* file)
{
    // Fields not named keep the frame's defaults, so the banner stays hidden and all four touch
    // call-backs are on. For CarWashScene the result is swallowed touches, a hidden firework and
    // "camp/fW_Red.plist" as its file. The name is kept as a pointer, so it must be a string that
    // lives as long as the rows, as a literal does.
    return {.swallowTouches = true, .celebration = Celebration::HiddenFirework, .fireworkFile = file};
}

// The bathroom's first press of next stays in the scene (its shower half);
// its row gives the second.
constexpr SceneRow kScenes[] = {
    // The title, the loading screen and the map.
    {.scene = "MainScene",
     .make = &MainScene::createScene,
     .forward = throughLoading("SelectionScene", Transition::Direct),
     .frame = {.banner = BannerCall::Show, .celebration = Celebration::None}},
    {.scene = "LoadingScene",
     .make = &LoadingScene::createScene,
     .frame = {.banner = BannerCall::None, .keypadAtEndOfBuild = true, .celebration = Celebration::None}},
    {.scene = "SelectionScene",
     .make = &SelectionScene::createScene,
     .loadingSceneNum = 1,
     .frame = {.banner = BannerCall::Show, .touches = TouchCallbacks::NoCancel, .celebration = Celebration::None}},

    // The morning.
    {.scene = "SpaScene",
     .make = &SpaScene::createScene,
     .mapNumber = 1,
     .mapPlace = {834.08f, 424},
     .forward = direct("IroningScene"),
     .back = fade("SelectionScene")},
    {.scene = "IroningScene",
     .make = &IroningScene::createScene,
     .mapNumber = 2,
     .mapPlace = {706.48f, 372},
     .forward = fade("DressupScene"),
     .back = fade("SpaScene"),
     .frame = {.banner = BannerCall::Show, .backButtonPosition = Vec2(52.8f, 482)}},
    {.scene = "DressupScene",
     .make = &DressupScene::createScene,
     .mapNumber = 3,
     .mapPlace = {641.41f, 280},
     .forward = fade("BreakFastScene"),
     .back = fade("IroningScene"),
     .frame = {.burstPosition = {400, 320}}},
    {.scene = "BreakFastScene",
     .make = &BreakFastScene::createScene,
     .mapNumber = 4,
     .mapPlace = {530.7f, 217},
     .forward = fade("CarWashScene"),
     .back = fade("DressupScene"),
     .frame = {.burstEndColour = Color3B::yellow()}},

    // The bus.
    {.scene = "CarWashScene",
     .make = &CarWashScene::createScene,
     .mapNumber = 5,
     .mapPlace = {577.18f, 88},
     .forward = fade("GoingForTrip"),
     .back = fade("BreakFastScene"),
     .frame = firework("camp/fW_Red.plist")},
    {.scene = "GoingForTrip",
     .make = &GoingForTrip::createScene,
     .mapNumber = 6,
     .mapPlace = {275.49f, 33},
     .forward = fade("RoadScene"),
     .back = fade("CarWashScene")},
    {.scene = "RoadScene",
     .make = &RoadScene::createScene,
     .mapNumber = 7,
     .mapPlace = {190.14f, 117},
     .forward = fade("MusicScene"),
     .back = fade("GoingForTrip")},
    {.scene = "MusicScene",
     .make = &MusicScene::createScene,
     .mapNumber = 8,
     .mapPlace = {91.27f, 218},
     .loadingSceneNum = 3,
     .forward = fade("CampScene"),
     .back = fade("RoadScene")},

    // The camp.
    {.scene = "CampScene",
     .make = &CampScene::createScene,
     .mapNumber = 9,
     .mapPlace = {196.06f, 290},
     .forward = fade("FireScene"),
     .back = fade("MusicScene"),
     .frame = firework("camp/fW_Red.plist")},
    {.scene = "FireScene",
     .make = &FireScene::createScene,
     .mapNumber = 10,
     .mapPlace = {294.93f, 347},
     .forward = throughLoading("FishScene", Transition::Fade),
     .back = fade("CampScene"),
     .frame = firework("camp/fW_Red.plist")},
    {.scene = "FishScene",
     .make = &FishScene::createScene,
     .mapNumber = 11,
     .mapPlace = {499.44f, 344},
     .loadingSceneNum = 2,
     .forward = fade("FruitScene"),
     .back = fade("FireScene"),
     .frame = firework("fishing/fW_Green.plist")},
    {.scene = "FruitScene",
     .make = &FruitScene::createScene,
     .mapNumber = 12,
     .mapPlace = {388.73f, 432},
     .forward = fade("ParachuteScene"),
     .back = throughLoading("FishScene", Transition::Fade),
     .frame = firework("camp/fW_Red.plist")},
    {.scene = "ParachuteScene",
     .make = &ParachuteScene::createScene,
     .mapNumber = 13,
     .mapPlace = {522.25f, 447},
     .forward = fade("MainScene"),
     .back = fade("FruitScene")},
};

// scenes only views kScenes; both last for the whole run, so pointers to rows stay valid.
// loadingScreen must match a row's name, because follow looks it up like any other scene. The
// lambda captures nothing, which lets it stand as a plain function pointer; it writes a value
// shared by the whole LoadingScene class. On the way to FishScene it writes 2, and
// routeAfterLoading(2) gives FishScene back.
constexpr Story kSchoolTrip{
    .scenes = kScenes,
    .loadingScreen = "LoadingScene",
    .leadLoadingScreenTo = [](int sceneNum) { LoadingScene::sceneNum = sceneNum; },
};

} // namespace

// The reference stays valid for the whole run, which tellStory relies on as it keeps the address.
const Story& schoolTrip() { return kSchoolTrip; }
