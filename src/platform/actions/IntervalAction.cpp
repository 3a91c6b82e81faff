/*
 * Adds up the time of a run, hands it to update as a fraction, and returns what exceeds the
 * duration.
 */
#include "platform/actions/IntervalAction.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace platform {

IntervalAction::IntervalAction(double duration) : duration_(std::max(0.0, duration)) {}

void IntervalAction::begin(Node&) {}

void IntervalAction::onStart(Node& target) {
    elapsed_ = 0;
    begin(target);
}

double IntervalAction::advance(double dt) {
    const auto node = target();
    if (!node) {
        stop();
        return 0;
    }
    elapsed_ += dt;
    // A zero duration ends here, before the division below. With duration 1, reaching 1.25 returns
    // 0.25.
    if (elapsed_ >= duration_ - kActionEpsilon) {
        update(*node, 1.0);
        finish();
        return std::max(0.0, elapsed_ - duration_);
    }
    update(*node, elapsed_ / duration_);
    return 0;
}

}  // namespace platform
