#include "WaitingHint.h"

#include "ActivityScene.h"

using namespace engine;

namespace {

bool hintsOn = false;

// Where the fingertip lies in the hand's picture.
constexpr Vec2 kFingertip{0.255f, 0.07f};

// Six seconds of frames, added up one frame's step at a time.
constexpr double kRoundingAllowance = 1e-6;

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
    const Rect box = ActivityScene::canvasBox(target);
    hand_->setPosition(layer->convertToNodeSpace({box.getMidX(), box.getMidY()}));
    hand_->setVisible(true);
}

void WaitingHint::hide()
{
    if (hand_) {
        hand_->setVisible(false);
    }
}
