#pragma once

#include "engine/Node.h"

// Moving parts that the title screen and the level map share.
namespace scenery {

// The two clouds, at z 0: they drift left across the sky, rest off-screen
// and come back from the right. Added before a picture of equal z, they
// pass behind it.
void addDriftingClouds(engine::Node* layer);

} // namespace scenery
