#pragma once

#include <memory>
#include <vector>

#include "platform/scene/SpriteFrame.h"

namespace platform {

// A frame animation: pictures shown one after another, each for the same time.
class Animation {
  public:
    Animation(std::vector<SpriteFramePtr> frames, double delayPerUnit,
              bool restoreOriginalFrame = false);

    static std::shared_ptr<Animation> create(std::vector<SpriteFramePtr> frames,
                                             double delayPerUnit,
                                             bool restoreOriginalFrame = false);

    void addSpriteFrame(SpriteFramePtr frame);
    const std::vector<SpriteFramePtr>& frames() const { return frames_; }
    double delayPerUnit() const { return delay_; }
    void setDelayPerUnit(double seconds) { delay_ = seconds; }
    double duration() const { return delay_ * static_cast<double>(frames_.size()); }
    // At its end the sprite goes back to the picture it had before the animation.
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

  private:
    std::vector<SpriteFramePtr> frames_;
    double delay_;
    bool restore_;
};

using AnimationPtr = std::shared_ptr<Animation>;

}  // namespace platform
