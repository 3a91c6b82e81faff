/*
 * Evaluates the cubic Bernstein polynomial for x and y separately, starting from the position that
 * begin saves.
 */
#include "platform/actions/Bezier.h"

#include "platform/scene/Node.h"

namespace platform {
namespace {

// The weights add up to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
double cubic(double a, double b, double c, double d, double t) {
    const double u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
}

}  // namespace

Bezier::Bezier(double duration, const Vec2& control1, const Vec2& control2, const Vec2& end)
    : IntervalAction(duration), control1_(control1), control2_(control2), end_(end) {}

void Bezier::begin(Node& target) {
    start_ = target.position();
}

void Bezier::update(Node& target, double t) {
    // Sets the end point itself, free of rounding.
    if (t >= 1.0) {
        target.setPosition(end_);
        return;
    }
    target.setPosition(cubic(start_.x, control1_.x, control2_.x, end_.x, t),
                       cubic(start_.y, control1_.y, control2_.y, end_.y, t));
}

}  // namespace platform
