/*
 * Builds the level map in init and turns a tap on a number into a change of scene. The z values
 * order the picture: clouds at 0, landscape and trees at 1, numbers at 2, the bird over them at 5.
 * addLevelNumbers fills levelNumbers in the order levelsOnMap gives, and onTouchBegan turns an
 * index in it back into a level number, so the two must stay in step.
 */
#include "SelectionScene.h"

#include "Scenery.h"

#include "shell/SceneChain.h"

#include <string>

using namespace engine;

namespace {

constexpr Vec2 kTreePlaces[5] = {{65.92f, 403}, {245.92f, 501}, {405.63f, 500}, {557.75f, 495}, {709.01f, 487}};

} // namespace

bool SelectionScene::init()
{
    if (!initFrame()) {
        return false;
    }
    endLoopsThatCarriedOn();
    auto* sky = Sprite::create("selection scene/sky.png");
    sky->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(sky, 1);
    background = Sprite::create("selection scene/bg.png");
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 1);

    // Below the sky and the landscape.
    scenery::addDriftingClouds(this);

    auto* stillTree = Sprite::create("selection scene/tree-2.png");
    stillTree->setPosition(883.94f, 192);
    addChild(stillTree, 1);

    addSwayingTrees();
    bird = scenery::addFlyingBird(this, 5, {-163.69f, 116.18f});
    addLevelNumbers();
    return true;
}

void SelectionScene::addSwayingTrees()
{
    for (Vec2 place : kTreePlaces) {
        Sprite* tree = addTree(this, "selection scene/tree.png", 1, place);
        // Starts at one end of the swing, so the first move covers the same 6 degrees in 3 s as
        // the later ones.
        tree->setRotation(-3);
        tree->runAction(swaying(3, 3));
        swayingTrees.pushBack(tree);
    }
}

void SelectionScene::addLevelNumbers()
{
    // The levels must come in number order from 1 without gaps, or a tap would open another level
    // than the picture shows.
    for (const SceneRow* level : levelsOnMap()) {
        const std::string image = "selection scene/level numbers/" + std::to_string(level->mapNumber) + ".png";
        levelNumbers.push_back(addSprite(this, image, 2, level->mapPlace));
    }
}

// A test for each number, independent of the others: a tap where two
// numbers overlap builds both levels, and the higher number's is the one
// that runs.
bool SelectionScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    for (std::size_t i = 0; i < levelNumbers.size(); ++i) {
        if (hitToTake(levelNumbers[i], location)) {
            playTapSound();
            // Index 0 asks for level 1, index 4 for level 5.
            follow(routeToLevel(static_cast<int>(i) + 1));
        }
    }
    return true;
}
