#pragma once

#include "Picture.h"

#include "engine/Layer.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

#include <vector>

// The picture as the game would build it: a scene, a layer, the background
// and then the sprites, all engine sprites showing parts of one atlas.
namespace bench {

struct EngineScene {
    engine::Scene* scene = nullptr;
    std::vector<engine::Sprite*> sprites;
};

// The scene is autoreleased, like every fresh engine object: run it (or
// retain it) before the pool drains.
EngineScene buildEngineScene(engine::Texture* atlas, const std::vector<Placement>& placements);

} // namespace bench
