#pragma once

#include "DesktopHost.h"

#include "engine/Geometry.h"

#include <set>

// Sends each finger to the host's overlays or to the game. A finger that
// went down on an overlay stays with it to its end. A finger that the game
// holds when an overlay opens is cancelled for the game (what it dragged
// stays where it was) and goes nowhere after: no touch reaches the game
// beneath an overlay.
class TouchRouting {
public:
    explicit TouchRouting(DesktopHost& host) : host_(host) {}

    // Points in view coordinates, as the window gives them.
    void began(int id, engine::Vec2 view);
    void moved(int id, engine::Vec2 view);
    void ended(int id, engine::Vec2 view);

private:
    // False when the game no longer hears this finger.
    bool gameStillHolds(int id);

    DesktopHost& host_;
    std::set<int> gameFingers_;
};
