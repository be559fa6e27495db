#pragma once

#include "engine/Sprite.h"

// The child of the morning as the bathroom shows it, also at the breakfast
// table: the body, and on the face eyes that blink, the closed mouth, the
// open one over it and the hair that moves.
struct BathroomChild {
    engine::Sprite* body = nullptr;
    engine::Sprite* face = nullptr;
    engine::Sprite* mouthClosed = nullptr;
    engine::Sprite* mouthOpen = nullptr;

    // The child in `parent`, at z 5.
    static BathroomChild add(engine::Node* parent);
};
