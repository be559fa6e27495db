#include "WaitingHint.h"

#include "ActivityScene.h"

#include "engine/Director.h"

#include <algorithm>

using namespace engine;

namespace {

bool hintsOn = false;

// Where the fingertip lies in the hand's picture.
constexpr Vec2 kFingertip{0.255f, 0.07f};

// Frames of 1/60 s, added up one at a time, may fall a hair short of six seconds.
constexpr double kRoundingAllowance = 1e-6;

// The middle of the part of the box that lies on the canvas: a tall pipe
// or shower reaching far below the edge is pointed at where it shows.
Vec2 middleInSight(const Rect& box)
{
    const Size canvas = Director::getInstance()->getVisibleSize();
    const float left = std::max(box.getMinX(), 0.0f);
    const float right = std::min(box.getMaxX(), canvas.width);
    const float bottom = std::max(box.getMinY(), 0.0f);
    const float top = std::min(box.getMaxY(), canvas.height);
    if (left > right || bottom > top) {
        return {box.getMidX(), box.getMidY()};
    }
    return {(left + right) / 2, (bottom + top) / 2};
}

} // namespace

void WaitingHint::switchOn(bool on) { hintsOn = on; }

bool WaitingHint::isOn() { return hintsOn; }

void WaitingHint::step(Node* layer, double seconds, const Node* target, bool fingerOnScreen)
{
    if (!hintsOn || fingerOnScreen || !target) {
        idleSeconds_ = 0;
        hide();
        return;
    }
    idleSeconds_ += seconds;
    if (idleSeconds_ + kRoundingAllowance >= kIdleSeconds) {
        pointAt(layer, target);
    }
}

void WaitingHint::pointAt(Node* layer, const Node* target)
{
    if (!hand_) {
        hand_ = Sprite::create(kHandPicture);
        hand_->setAnchorPoint(kFingertip);
        hand_->runAction(ActivityScene::pulsing());
        layer->addChild(hand_, kZ);
    }
    hand_->setPosition(layer->convertToNodeSpace(middleInSight(ActivityScene::canvasBox(target))));
    hand_->setVisible(true);
}

void WaitingHint::hide()
{
    if (hand_) {
        hand_->setVisible(false);
    }
}
