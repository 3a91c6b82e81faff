/*
 * Adds a parabolic lift to a straight move from the position that begin saves.
 */
#include "platform/actions/Jump.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Node.h"

namespace platform {

Jump::Jump(double duration, Mode mode, const Vec2& value, double height, int jumps)
    : IntervalAction(duration),
      mode_(mode),
      value_(value),
      height_(height),
      jumps_(std::max(1, jumps)) {}

void Jump::begin(Node& target) {
    start_ = target.position();
    // Both modes become a distance here, so update need not tell them apart.
    delta_ = mode_ == Mode::By ? value_ : value_ - start_;
}

void Jump::update(Node& target, double t) {
    if (t >= 1.0) {
        target.setPosition(start_ + delta_);
        return;
    }
    // Each hop is a parabola over its share of the time.
    const double hop = std::fmod(t * jumps_, 1.0);
    // The factor 4 puts the peak at height_: with 2 jumps, t = 0.25 gives hop = 0.5 and the full
    // lift.
    const double lift = height_ * 4 * hop * (1 - hop);
    target.setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

}  // namespace platform
