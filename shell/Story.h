#pragma once

#include "FrameValues.h"

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The shape of the story the program tells: a row for each scene, in story
// order, with what the frame needs to know of it. The frame names no scene
// of its own; it reads them all from the rows.

enum class Transition {
    Direct,
    // The hand-over between levels: half a second through black.
    Fade,
};

struct Route {
    // The scene it leads to; nullptr: no way to go.
    const char* scene = nullptr;
    Transition transition = Transition::Fade;
    // The loading screen stands in front and leads on to `scene`.
    bool throughLoading = false;
};

constexpr Route fade(const char* scene) { return {scene, Transition::Fade, false}; }
constexpr Route direct(const char* scene) { return {scene, Transition::Direct, false}; }
constexpr Route throughLoading(const char* scene, Transition transition) { return {scene, transition, true}; }

using SceneFactory = engine::Scene* (*)();

struct SceneRow {
    // The scene's class.
    const char* scene = nullptr;
    SceneFactory make = nullptr;
    // Its number on the level map and where that number lies; 0: not on
    // the map. The map starts a level at once, or through the loading
    // screen when the loading screen leads to it.
    int mapNumber = 0;
    engine::Vec2 mapPlace{};
    // The loading screen leads here when its `sceneNum` is this; 0: never.
    int loadingSceneNum = 0;
    // Where next and back lead.
    Route forward{};
    Route back{};
    FrameValues frame{};
};

struct Story {
    // In story order; the first is the title screen, which runs first.
    std::span<const SceneRow> scenes;
    // The scene that stands in front where a route goes through loading.
    const char* loadingScreen = nullptr;
    // Tells the loading screen where it leads, by its `sceneNum`.
    void (*leadLoadingScreenTo)(int sceneNum) = nullptr;

    // The row of the scene of that class; nullptr for others.
    const SceneRow* find(std::string_view scene) const;
    // Every scene's class, in story order.
    std::vector<std::string> names() const;
};
