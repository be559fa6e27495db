/*
 * Offers each touch to the host first, in canvas coordinates; one the host declines goes to the
 * Director in view coordinates, though moves and ends only while the finger is in gameFingers_.
 */
#include "TouchRouting.h"

#include "engine/Director.h"

using namespace engine;

namespace {

Vec2 onCanvas(Vec2 view) { return Director::getInstance()->convertToGL(view); }

} // namespace

void TouchRouting::began(int id, Vec2 view)
{
    if (!host_.touchBegan(id, onCanvas(view))) {
        gameFingers_.insert(id);
        Director::getInstance()->touchBegan(id, view);
    }
}

void TouchRouting::moved(int id, Vec2 view)
{
    if (!host_.touchMoved(id, onCanvas(view)) && gameStillHolds(id)) {
        Director::getInstance()->touchMoved(id, view);
    }
}

void TouchRouting::ended(int id, Vec2 view)
{
    if (!host_.touchEnded(id, onCanvas(view)) && gameStillHolds(id)) {
        gameFingers_.erase(id);
        Director::getInstance()->touchEnded(id, view);
    }
}

bool TouchRouting::gameStillHolds(int id)
{
    if (!gameFingers_.contains(id)) {
        return false;
    }
    // Checked at the finger's next declined move or end, so a finger held still is cancelled only
    // then.
    if (host_.coversTheGame()) {
        gameFingers_.erase(id);
        Director::getInstance()->touchCancelled(id);
        return false;
    }
    return true;
}
