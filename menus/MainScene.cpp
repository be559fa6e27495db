/*
 * Builds the title menu as layers of sprites and starts the house music, then waits for a touch on
 * one of three buttons. Play follows the forward link of the scene chain, the same link that
 * onEnter prepares; the other two open store pages. The moving parts run on repeating actions
 * started during init, so nothing here updates them frame by frame.
 */
#include "MainScene.h"

#include "Scenery.h"

#include "shell/HouseMusic.h"
#include "shell/SceneAhead.h"
#include "shell/SceneChain.h"
#include "shell/StoreLinks.h"

#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/Sequence.h"

using namespace engine;

bool MainScene::init()
{
    if (!initFrame()) {
        return false;
    }
    endLoopsThatCarriedOn();
    startMusic();

    auto* sky = Sprite::create("main/sky.png");
    sky->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(sky, 0);

    // Added before the landscape at the same z, so they pass behind it.
    scenery::addDriftingClouds(this);

    background = Sprite::create("main/bg.png");
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChild(background, 0);

    title = Sprite::create("main/title.png");
    title->setPosition(230.28f, 413.76f);
    title->setScale(0.8f);
    // At z 16 the title is drawn above the buttons at 5 and the bus, trees and figures at 2.
    addChild(title, 16);
    title->runAction(swaying(2, 0.5f));

    playButton = Sprite::create("main/buttons/play-button.png");
    playButton->setPosition(696.76f, 143.76f);
    addChild(playButton, 5);
    auto* ring = Sprite::create("main/buttons/ring.png");
    // A child is placed in its parent's own coordinates, measured from the lower left corner, so
    // half the button's size centres the ring on it.
    ring->setPosition(playButton->getContentSize().width / 2, playButton->getContentSize().height / 2);
    playButton->addChild(ring, 5);
    // One full turn a second. RotateBy adds to the current angle, so each repeat carries on from
    // the last without a jump.
    ring->runAction(RepeatForever::create(RotateBy::create(1, 360)));

    rateUsButton = Sprite::create("main/buttons/rate-us.png");
    rateUsButton->setPosition(742.39f, 65.76f);
    addChild(rateUsButton, 5);
    moreGamesButton = Sprite::create("main/buttons/more-games-button.png");
    moreGamesButton->setPosition(656.2f, 65.76f);
    addChild(moreGamesButton, 5);

    auto* bus = Sprite::create("main/bus/bus.png");
    bus->setPosition(649.01f, 314);
    addChild(bus, 2);
    for (Vec2 place : {Vec2(867.04f, 527), Vec2(147.04f, 537)}) {
        auto* tree = Sprite::create("main/tree.png");
        tree->setPosition(place);
        addChild(tree, 2);
    }
    auto* kids = Sprite::create("main/kid-characters.png");
    kids->setPosition(239.15f, 174);
    addChild(kids, 2);

    addCharacter();
    bird = scenery::addFlyingBird(this, 0, {-163.69f, 519.18f});
    return true;
}

// Whatever background music is playing is stopped first, and only then is the house music asked
// for.
void MainScene::startMusic()
{
    AudioEngine::getInstance()->stopBackgroundMusic();
    playHouseMusic();
}

// Builds the character from a body sprite with the eyes, lips and hands as its children. Their
// positions are therefore relative to the body's lower left corner, and moving or scaling the body
// takes them along.
void MainScene::addCharacter()
{
    auto* character = Sprite::create("main/character/character.png");
    character->setPosition(875.49f, 164);
    addChild(character, 2);

    // Looking about: the two glances are worked out from where the lens starts.
    auto* lens = Sprite::create("main/character/eye-lens.png");
    lens->setPosition(191.49f, 501.49f);
    // Negative z puts a child behind its parent: the lens at -1 lies behind the body but in front
    // of the eyeball at -2.
    character->addChild(lens, -1);
    const Vec2 start = lens->getPosition();
    // MoveTo takes absolute places, so the glances go to x 189.49 and x 192.49 and do not drift
    // over repeats. One round lasts 0.5 + 3 + 0.5 + 3 = 7 seconds.
    lens->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(0.5f, {start.x - 2, start.y}), DelayTime::create(3),
                          MoveTo::create(0.5f, {start.x + 1, start.y}), DelayTime::create(3)})));

    auto* eyeBall = Sprite::create("main/character/eye-ball.png");
    eyeBall->setPosition(191.49f, 501.49f);
    character->addChild(eyeBall, -2);

    // Blinking: open for 5 s, closed for 0.7 s.
    auto* closedEyes = Sprite::create("main/character/close-eyes.png");
    closedEyes->setPosition(191.49f, 502.49f);
    character->addChild(closedEyes, 5);
    closedEyes->runAction(blinking());

    auto* lips = Sprite::create("main/character/lips-2.png");
    lips->setPosition(191.49f, 474.49f);
    character->addChild(lips, 5);

    auto* rightHand = Sprite::create("main/character/right-hand.png");
    rightHand->setPosition(108.39f, 348.49f);
    // The lower right corner becomes the point that setPosition places; a change of anchor shifts
    // the hand on the body.
    rightHand->setAnchorPoint({1, 0});
    character->addChild(rightHand, 5);

    auto* leftHand = Sprite::create("main/character/left-hand.png");
    leftHand->setPosition(280.79f, 368.49f);
    leftHand->setAnchorPoint({1, 0});
    // Matches the angle at which the swing below ends, so the first round starts like the later
    // ones. The hand turns about its lower right corner, 25 degrees each way, in a round of 12
    // seconds.
    leftHand->setRotation(-10);
    character->addChild(leftHand, 5);
    leftHand->runAction(RepeatForever::create(Sequence::create(
        {RotateTo::create(3, -35), DelayTime::create(3), RotateTo::create(3, -10), DelayTime::create(3)})));
}

// Buttons act when the finger goes down, not when it lifts. Their boxes are in the scene's
// coordinates because they are its direct children, and the ring does not widen the play button's
// box.
bool MainScene::onTouchBegan(Touch* touch, Event*)
{
    const Vec2 location = touchLocation(touch);
    if (playButton->getBoundingBox().containsPoint(location)) {
        playTapSound();
        follow(chainLinkOf("MainScene").forward);
    }
    if (rateUsButton->getBoundingBox().containsPoint(location)) {
        playTapSound();
        openURL(store_links::gamePage());
    }
    if (moreGamesButton->getBoundingBox().containsPoint(location)) {
        playTapSound();
        openURL(store_links::makerPage());
    }
    return true;
}

void MainScene::onEnter()
{
    Activity::onEnter();
    // Must name the same link as the play button, or the scene prepared here is not the one that
    // play opens.
    scene_ahead::prepare(chainLinkOf("MainScene").forward);
}
