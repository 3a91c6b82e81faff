/*
 * Computes the curves as closed formulas of t, once a guard has pinned both ends.
 */
#include "platform/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

// Four parabolas of the same curvature that meet at height 1: at t = 1 / 2.75 the first gives 1,
// and the second 0.25 + 0.75.
double bounceOut(double t) {
    constexpr double k = 7.5625;
    if (t < 1 / 2.75) {
        return k * t * t;
    }
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return k * t * t + 0.984375;
}

}  // namespace

double ease(Easing easing, double t) {
    // The exponential formulas miss the ends: ExponentialIn would give 2^-10 at 0.
    if (t <= 0) {
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    switch (easing) {
        case Easing::ExponentialIn:
            return std::pow(2.0, 10 * (t - 1));
        case Easing::ExponentialOut:
            return 1 - std::pow(2.0, -10 * t);
        case Easing::SineIn:
            return 1 - std::cos(t * std::numbers::pi / 2);
        case Easing::SineOut:
            return std::sin(t * std::numbers::pi / 2);
        // Passes 1 and comes back: t = 0.5 gives about 1.088.
        case Easing::BackOut: {
            constexpr double overshoot = 1.70158;
            const double u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Easing::BounceOut:
            return bounceOut(t);
    }
    return t;
}

}  // namespace platform
