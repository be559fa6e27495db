#pragma once

#include "engine/Action.h"
#include "engine/Sprite.h"

#include <array>

// The trip's school bus as the boarding and the road show it: the body with
// its two tyres, its folding doors (each leaf folds toward its outer edge)
// and, behind the windows, the four kids' and the teacher's seated pictures
// in the order the kids are numbered.
struct SchoolBus {
    engine::Sprite* body = nullptr;
    engine::Sprite* rearTyre = nullptr;
    engine::Sprite* frontTyre = nullptr;
    engine::Sprite* doorLeft = nullptr;
    engine::Sprite* doorRight = nullptr;
    std::array<engine::Sprite*, 4> kids{};
    engine::Sprite* teacher = nullptr;

    // The bus at `position` in `parent`, at z.
    static SchoolBus add(engine::Node* parent, int z, engine::Vec2 position);

    // Drives off to x in `seconds`, its tyres rolling, and then runs `arrived`.
    void driveOff(float x, float seconds, engine::Action* arrived) const;
};
