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

    // The pictures of the closed mouth and of the open one over it.
    struct Mouth {
        const char* closed;
        const char* open;
    };
    static constexpr Mouth kBathroomMouth{"Spa Scene/character/1.png", "Spa Scene/character/2.png"};

    // The child in `parent`, at z 5.
    static BathroomChild add(engine::Node* parent, const Mouth& mouth = kBathroomMouth);
};
