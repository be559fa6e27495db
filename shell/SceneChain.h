#pragma once

#include "Story.h"

#include <string>
#include <vector>

// Which scene follows which, forward and back, and how the hand-over goes:
// all read from the story the program tells.

// The story every scene follows from now on; the application tells it
// before its first scene is built.
void tellStory(const Story& story);
const Story& toldStory();

// The row of the scene class of that name: its next and back, its frame.
const SceneRow& chainLinkOf(const std::string& scene);
const FrameValues& frameValuesOf(const std::string& scene);

// The levels on the map, in the order of their numbers, 1 first.
std::vector<const SceneRow*> levelsOnMap();
// What number N of the level map starts: that level, directly, or through
// the loading screen when the loading screen leads to it.
Route routeToLevel(int number);
// Where the loading screen leads for each `sceneNum`; no scene for a
// value that leads nowhere.
Route routeAfterLoading(int sceneNum);

// The scene the route builds first: the loading screen where it passes
// one; nullptr for a route that leads nowhere.
const char* sceneBuiltFirst(const Route& route);

// Builds the route's scene and asks the director to replace the running
// one with it. A scene that does not exist yet leaves everything as it is;
// one whose files are still coming is built once they are in.
void follow(const Route& route);
