#pragma once

#include "platform/actions/IntervalAction.h"
#include "platform/scene/Animation.h"

namespace platform {

// Shows the frames of an animation on a sprite, each for the animation's delay; the sprite
// takes each frame's size. With the animation's restore flag, the sprite gets back the
// picture it had before, at the end or when stopped. On a node that is not a sprite it only
// takes its time.
class Animate : public IntervalAction {
  public:
    explicit Animate(AnimationPtr animation);

    void begin(Node& target) override;
    void update(Node& target, double t) override;
    void stop() override;

    const AnimationPtr& animation() const { return animation_; }

  private:
    void restore(Node& target);

    AnimationPtr animation_;
    SpriteFramePtr original_;
    std::ptrdiff_t shown_ = -1;
};

}  // namespace platform
