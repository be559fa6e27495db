/*
 * Builds the child as nested sprites, the face on the body and the eyes, mouths and hair on the
 * face, so each place below is in its parent's own points and whatever hides or moves the face
 * takes its features along.
 */
#include "BathroomChild.h"

#include "shell/ActivityScene.h"

#include "engine/Sequence.h"

using namespace engine;

BathroomChild BathroomChild::add(Node* parent, const Mouth& mouth)
{
    BathroomChild child;
    child.body = ActivityScene::addSprite(parent, "Spa Scene/character/body.png", 5, {504.51f, -68});
    child.face = ActivityScene::addSprite(child.body, "Spa Scene/character/face.png", 6, {148.17f, 765});
    ActivityScene::addSprite(child.face, "Spa Scene/character/eye-ball.png", 2, {127.89f, 173});
    ActivityScene::addSprite(child.face, "Spa Scene/character/eye-lens.png", 2, {127.89f, 173});
    Sprite* closedEyes = ActivityScene::addSprite(child.face, "Spa Scene/character/close-eyes.png", 2, {127.89f, 173});
    // Eyes closed for the first 0.1 s, then open for 5 s, closed for 0.7 s.
    closedEyes->runAction(ActivityScene::blinking());
    // Both mouths are left showing, the open one added second at the same z. A level that needs
    // the closed one first, as the bathroom does, sets the open one's opacity to 0 itself.
    child.mouthClosed = ActivityScene::addSprite(child.face, mouth.closed, 2, {124.51f, 86});
    child.mouthOpen = ActivityScene::addSprite(child.face, mouth.open, 2, {118.59f, 81});
    Sprite* hair = ActivityScene::addSheetSprite(child.face, "Spa Scene/character/hairs/animation.plist", "h1.png", 0,
                                                 {139.72f, 263});
    hair->runAction(RepeatForever::create(ActivityScene::animation("h%d.png", 3, 0.3f)));
    return child;
}
