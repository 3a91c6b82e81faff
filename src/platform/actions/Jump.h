#pragma once

#include "platform/actions/IntervalAction.h"
#include "platform/scene/Geometry.h"

namespace platform {

// Moves a node in a number of hops of a given height, to a point or by a distance.
class Jump : public IntervalAction {
  public:
    enum class Mode { To, By };

    Jump(double duration, Mode mode, const Vec2& value, double height, int jumps);

    void begin(Node& target) override;
    void update(Node& target, double t) override;

  private:
    Mode mode_;
    Vec2 value_;
    double height_;
    int jumps_;
    Vec2 start_;
    Vec2 delta_;
};

}  // namespace platform
