/*
 * Adds two clouds to a given layer and sets each on an endless path of its own, which needs no
 * further calls.
 */
#include "Scenery.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

using namespace engine;

namespace scenery {

namespace {
Action* drift(Vec2 away, Vec2 back)
{
    // One cycle lasts 62 s. Every leg takes 26 s whatever its length, so the first cloud's opening
    // leg (1011 units) is slower than its later ones (1294 units). The zero-second moves are
    // jumps.
    return RepeatForever::create(Sequence::create({MoveTo::create(26, away), DelayTime::create(5),
                                                   MoveTo::create(0, back), MoveTo::create(26, away),
                                                   DelayTime::create(5), MoveTo::create(0, back)}));
}
} // namespace

void addDriftingClouds(Node* layer)
{
    auto* cloudA = Sprite::create("main/cloud.png");
    cloudA->setPosition(847.27f, 603.49f);
    layer->addChild(cloudA, 0);
    cloudA->runAction(drift({-163.69f, 603.49f}, {1130.73f, 603.49f}));

    auto* cloudB = Sprite::create("main/cloud-2.png");
    cloudB->setPosition(752.62f, 585.49f);
    layer->addChild(cloudB, 0);
    cloudB->runAction(drift({-263.69f, 585.49f}, {1030.73f, 585.49f}));
}

} // namespace scenery
