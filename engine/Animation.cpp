/*
 * Builds animations from lists of frames and plays one on a sprite by turning progress into a
 * frame index.
 */
#include "Animation.h"

#include "Sprite.h"

#include <algorithm>

namespace engine {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->delayPerUnit_ = delayPerUnit;
    return autoreleased(animation);
}

Animate* Animate::create(Animation* animation) { return autoreleased(new Animate(animation)); }

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // No index equals -1, so a restarted action sets its first frame again.
    shown_ = -1;
}

void Animate::update(float t)
{
    const auto& frames = animation_->frames();
    if (frames.empty()) {
        return;
    }
    const int count = static_cast<int>(frames.size());
    // The small bias keeps a frame boundary that falls on a step boundary
    // from being missed by rounding.
    const int index = std::min(count - 1, static_cast<int>(t * count + 1e-4f));
    // With 4 frames, t = 0.5 gives index 2 and t = 1 is held to 3; a missing frame leaves the
    // previous picture up.
    if (index != shown_ && frames[index]) {
        shown_ = index;
        if (auto* sprite = dynamic_cast<Sprite*>(getTarget())) {
            sprite->setSpriteFrame(frames[index].get());
        }
    }
}

} // namespace engine
