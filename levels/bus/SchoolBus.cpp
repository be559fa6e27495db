/*
 * Builds the bus as one tree of sprites under the body, so that moving the body carries tyres,
 * doors and passengers along, and hands back pointers to the parts for a scene to animate.
 */
#include "SchoolBus.h"

#include "shell/ActivityScene.h"

#include "engine/BasicActions.h"
#include "engine/Sequence.h"

using namespace engine;

SchoolBus SchoolBus::add(Node* parent, int z, Vec2 position)
{
    SchoolBus bus;
    bus.body = ActivityScene::addSprite(parent, "going for trip/bus/bus.png", z, position);
    bus.rearTyre = ActivityScene::addSprite(bus.body, "going for trip/bus/tyre.png", 0, {97.18f, 26});
    bus.frontTyre = ActivityScene::addSprite(bus.body, "going for trip/bus/tyre.png", 0, {473.24f, 26});
    bus.doorLeft = ActivityScene::addSprite(bus.body, "going for trip/bus/door.png", 2, {225.63f, 118});
    // Each leaf's place is given for its outer edge, so the anchor moves there; a leaf that is
    // then narrowed keeps that edge fixed.
    bus.doorLeft->setAnchorPoint({0, 0.5f});
    bus.doorRight = ActivityScene::addSprite(bus.body, "going for trip/bus/door2.png", 2, {321.97f, 118});
    bus.doorRight->setAnchorPoint({1, 0.5f});
    bus.kids = {
        ActivityScene::addSprite(bus.body, "going for trip/bus/characters/1.png", 0, {291.55f, 123}),
        ActivityScene::addSprite(bus.body, "going for trip/bus/characters/2.png", 0, {169.01f, 137}),
        ActivityScene::addSprite(bus.body, "going for trip/bus/characters/3.png", 0, {193.52f, 142}),
        ActivityScene::addSprite(bus.body, "going for trip/bus/characters/4.png", 0, {264.51f, 115}),
    };
    bus.teacher = ActivityScene::addSprite(bus.body, "going for trip/bus/characters/teacher.png", 0, {81.13f, 160});
    return bus;
}

void SchoolBus::driveOff(float x, float seconds, Action* arrived) const
{
    // `arrived` stands last in the sequence and so waits for the move to end. The tyres run
    // actions of their own, one turn a second without end.
    body->runAction(Sequence::create({MoveTo::create(seconds, {x, body->getPositionY()}), arrived}));
    for (Sprite* tyre : {rearTyre, frontTyre}) {
        tyre->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    }
}
