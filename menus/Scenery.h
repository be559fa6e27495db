#pragma once

#include "engine/Action.h"

// Moving parts that the title screen and the level map share.
namespace scenery {

// The clouds drift left across the sky, rest off-screen and come back from the right.
engine::Action* cloudDriftA();
engine::Action* cloudDriftB();

} // namespace scenery
