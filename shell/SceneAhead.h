#pragma once

#include "Story.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// A tap about to lead to a scene finds it ready: the pictures its first
// frame draws are read, decoded and handed to the renderer while the finger
// is still down, or while the button that leads there shows, so that the
// hand-over builds the scene inside one frame. One scene is prepared at a
// time, and what it does not take is given back.
namespace scene_ahead {

// The packaged list of each scene's first pictures: lines of a scene's
// class, a space and a picture's path; `#` starts a comment.
inline constexpr const char* kListPath = "first-pictures.txt";
std::map<std::string, std::vector<std::string>> readList(std::string_view text);

// Prepares the first scene the route builds (the loading screen where it
// passes one), in place of any other; nothing when it is prepared already.
void prepare(const Route& route);
// The scene prepared; empty when none is.
const std::string& prepared();
// Gives back the pictures prepared that no scene has taken.
void giveBack();

} // namespace scene_ahead
