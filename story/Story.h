#pragma once

#include "shell/Story.h"

// The school trip: every scene of the game, in story order, from the title
// screen through the thirteen levels.
const Story& schoolTrip();
