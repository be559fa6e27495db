#pragma once

#include "engine/Layer.h"

#include <functional>
#include <string>
#include <vector>

// Which scene follows which, forward and back, and how the hand-over goes.

enum class Transition {
    Direct,
    // The hand-over between levels: half a second through black.
    Fade,
};

struct Route {
    // The class of the scene to build; nullptr: no way to go.
    const char* scene = nullptr;
    Transition transition = Transition::Fade;
    // When set, the loading screen stands in front: it leads to this route
    // of its own (1 the level map, 2 fishing, 3 the sing-along).
    int loadingSceneNum = 0;
};

struct ChainLink {
    const char* scene;
    Route forward;
    Route back;
};

const ChainLink& chainLinkOf(const std::string& scene);
// What number N of the level map starts: level N of the story, directly;
// the sing-along and fishing through the loading screen.
Route routeToLevel(int number);
// Where the loading screen leads for each `LoadingScene::sceneNum`; no
// scene for any other value.
Route routeAfterLoading(int sceneNum);

// Builds the route's scene and asks the director to replace the running
// one with it. A scene that does not exist yet leaves everything as it is;
// one whose files are still coming is built once they are in.
void follow(const Route& route);

// The scene classes the game has, by name; nullptr for others.
using SceneFactory = engine::Scene* (*)();
SceneFactory sceneFactoryOf(const std::string& scene);
// Every scene class the game has, in the order they are listed.
std::vector<std::string> sceneNames();
