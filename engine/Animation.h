#pragma once

#include "Action.h"
#include "Ref.h"
#include "RefPtr.h"
#include "SpriteFrame.h"

#include <vector>

namespace engine {

// Frames shown one after another, `delayPerUnit` seconds each.
class Animation : public Ref {
public:
    static Animation* create() { return create({}, 0); }
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    // Frames that were asked for but could not be found still take their
    // time, so that sequences keep their rhythm.
    void addMissingFrame() { frames_.emplace_back(); }

    // A missing frame is an empty holder.
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    double duration() const { return delayPerUnit_ * static_cast<double>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0;
};

// Plays an animation once on a sprite; the last frame stays.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);

private:
    explicit Animate(Animation* animation) : ActionInterval(animation->duration()), animation_(animation) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

    RefPtr<Animation> animation_;
    int shown_ = -1;
};

} // namespace engine
