/*
 * Builds the engine's version of the benchmark picture: one layer in a scene, holding the
 * background and then a sprite for each placement, all sharing the given atlas.
 */
#include "EngineScene.h"

namespace bench {

namespace {
engine::Sprite* spriteOf(engine::Texture* atlas, const engine::Rect& part)
{
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTexture(atlas);
    sprite->setTextureRect(part);
    return sprite;
}
} // namespace

EngineScene buildEngineScene(engine::Texture* atlas, const std::vector<Placement>& placements)
{
    EngineScene built;
    built.scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    built.scene->addChild(layer);

    engine::Sprite* background = spriteOf(atlas, backgroundRect());
    // The background gets no position, so its corner has to be the anchor for it to start at the
    // canvas origin.
    background->setAnchorPoint({0, 0});
    layer->addChild(background);

    for (const Placement& placement : placements) {
        engine::Sprite* sprite = spriteOf(atlas, frameRect(placement.frame));
        sprite->setPosition(placement.x, placement.y);
        sprite->setRotation(placement.degrees);
        sprite->setScale(placement.scale);
        sprite->setOpacity(placement.alpha);
        layer->addChild(sprite);
        // Kept in placement order; the background is not among them.
        built.sprites.push_back(sprite);
    }
    return built;
}

} // namespace bench
