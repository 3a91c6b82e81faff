/*
 * Keeps an action's run state: starting resets it, stepping passes time to the subclass, stopping
 * ends it.
 */
#include "platform/actions/Action.h"

#include "platform/scene/Node.h"

namespace platform {

void Action::start(Node& target) {
    target_ = target.weak_from_this();
    started_ = true;
    done_ = false;
    stopped_ = false;
    // Runs after the flags are reset, so a finish() inside onStart is kept.
    onStart(target);
}

double Action::step(double dt) {
    if (!started_ || done_ || stopped_) {
        return dt;
    }
    if (target_.expired()) {
        stop();
        return 0;
    }
    return advance(dt);
}

void Action::stop() {
    stopped_ = true;
    done_ = true;
}

}  // namespace platform
