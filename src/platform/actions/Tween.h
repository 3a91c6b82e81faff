#pragma once

#include <array>

#include "platform/actions/IntervalAction.h"

namespace platform {

// Moves one property of a node from where it is at the start to a goal: to a given value, or
// by a given change. The last step puts the exact goal.
class Tween : public IntervalAction {
  public:
    enum class Property { Position, Scale, Rotation, Opacity, Color };
    enum class Mode { To, By };
    // Up to three components: x and y, the two scales, the angle, the opacity, or r, g and b.
    using Values = std::array<double, 3>;

    Tween(double duration, Property property, Mode mode, Values values);

    void begin(Node& target) override;
    void update(Node& target, double t) override;

  private:
    Values read(const Node& target) const;
    void write(Node& target, const Values& values) const;

    Property property_;
    Mode mode_;
    Values values_;
    Values from_{};
    Values to_{};
};

}  // namespace platform
