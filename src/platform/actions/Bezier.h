#pragma once

#include "platform/actions/IntervalAction.h"
#include "platform/scene/Geometry.h"

namespace platform {

// Moves a node along a cubic Bézier curve from where it stands, through two control points, to
// an end point.
class Bezier : public IntervalAction {
  public:
    Bezier(double duration, const Vec2& control1, const Vec2& control2, const Vec2& end);

    void begin(Node& target) override;
    void update(Node& target, double t) override;

  private:
    Vec2 control1_;
    Vec2 control2_;
    Vec2 end_;
    Vec2 start_;
};

}  // namespace platform
