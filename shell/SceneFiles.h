#pragma once

#include <functional>
#include <string>

// Whether a scene's pictures and sounds are there to build it from. On every
// host but the web page they are from the start; the page brings the levels'
// files while the title and the map play, so a level asked for sooner waits
// for them, and the hand-over is made once they are in.
namespace scene_files {

// Says whether `scene` can be built now; when it cannot, it keeps `handOver`
// and makes it once the files are there.
using Gate = std::function<bool(const std::string& scene, std::function<void()> handOver)>;

// nullptr: every scene can be built at once.
void setGate(Gate gate);
bool readyOrLater(const std::string& scene, std::function<void()> handOver);

} // namespace scene_files
