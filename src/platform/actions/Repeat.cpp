/*
 * Restarts one inner action inside advance, feeding it the time its last loop left, until it needs
 * another step or the count is reached.
 */
#include "platform/actions/Repeat.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace platform {

Repeat::Repeat(ActionPtr inner, int times) : inner_(std::move(inner)), times_(std::max(0, times)) {}

void Repeat::onStart(Node& target) {
    count_ = 0;
    if (inner_) {
        inner_->start(target);
    }
}

double Repeat::advance(double dt) {
    if (!inner_) {
        finish();
        return dt;
    }
    for (;;) {
        const double before = dt;
        dt = inner_->step(dt);
        // The inner step may itself have stopped this action.
        if (isStopped() || !inner_->isDone()) {
            return 0;
        }
        ++count_;
        if (times_ != kForever && count_ >= times_) {
            finish();
            return dt;
        }
        const auto node = target();
        if (!node) {
            stop();
            return 0;
        }
        inner_->start(*node);
        // A loop that used no time would spin here for ever, so the action, already restarted,
        // waits for the next step.
        if (times_ == kForever && dt >= before) {
            return 0;
        }
    }
}

void Repeat::stop() {
    Action::stop();
    if (inner_) {
        inner_->stop();
    }
}

}  // namespace platform
