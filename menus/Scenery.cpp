/*
 * Builds the clouds and the bird, adds them to the caller's layer and leaves them on endless
 * actions, so they need no further calls.
 */
#include "Scenery.h"

#include "shell/ActivityScene.h"

#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Sequence.h"

using namespace engine;

namespace scenery {

namespace {
// The move of 0 s is the jump back to the right. The first crossing starts where the sprite
// stands, so cloudA covers about 1011 points in its first 26 s and 1294 in each later 26 s, a
// little faster.
Action* drift(Vec2 away, Vec2 back)
{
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

Sprite* addFlyingBird(Node* layer, int z, Vec2 firstCrossingEnd)
{
    // The sheet must be in the cache before a sprite is made from one of its frames.
    Director::getInstance()->getSpriteFrameCache()->addSpriteFramesWithFile("main/animation.plist");
    Sprite* bird = Sprite::createWithSpriteFrameName("bird1.png");
    bird->setPosition(907.07f, 519.18f);
    layer->addChild(bird, z);
    bird->runAction(RepeatForever::create(ActivityScene::animation("bird%d.png", 2, 0.3f)));
    // Runs beside the wing beat. The last jump ends at y 116.18, so a `firstCrossingEnd` at that
    // height makes this crossing slope down in round one and run level afterwards.
    bird->runAction(RepeatForever::create(Sequence::create(
        {MoveTo::create(6, firstCrossingEnd), DelayTime::create(5), MoveTo::create(0, {1030.73f, 523.18f}),
         MoveTo::create(6, {-163.69f, 519.18f}), DelayTime::create(5), MoveTo::create(0, {907.07f, 116.18f})})));
    return bird;
}

} // namespace scenery
