#pragma once

#include "engine/Node.h"
#include "engine/Sprite.h"

// Moving parts that the title screen and the level map share.
namespace scenery {

// The two clouds, at z 0: they drift left across the sky, rest off-screen
// and come back from the right. Added before a picture of equal z, they
// pass behind it.
void addDriftingClouds(engine::Node* layer);

// The bird from the sheet "main/animation.plist", at z, flapping its wings
// as it flies left across the sky again and again. Its first crossing ends
// at `firstCrossingEnd`; from the second round on it starts low on the
// right, inside the canvas.
engine::Sprite* addFlyingBird(engine::Node* layer, int z, engine::Vec2 firstCrossingEnd);

} // namespace scenery
