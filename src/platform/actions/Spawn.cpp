/*
 * Gives the same dt to the actions still running and finishes in the step where none is left
 * unfinished.
 */
#include "platform/actions/Spawn.h"

#include <algorithm>

#include "platform/scene/Node.h"

namespace platform {

Spawn::Spawn(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

void Spawn::onStart(Node& target) {
    for (const auto& action : actions_) {
        action->start(target);
    }
}

double Spawn::advance(double dt) {
    // What is left when the last one ends; those that ended before took none of this step.
    double left = dt;
    // Stays true for an empty list, which therefore ends at once and returns the whole dt.
    bool allDone = true;
    for (const auto& action : actions_) {
        if (action->isDone()) {
            continue;
        }
        const double rest = action->step(dt);
        // A step can stop this action from within; the remaining ones must then not be stepped.
        if (isStopped()) {
            return 0;
        }
        // If two actions end in this step with 0.7 and 0.2 left, 0.2 is handed on.
        if (action->isDone()) {
            left = std::min(left, rest);
        } else {
            allDone = false;
        }
    }
    if (!allDone) {
        return 0;
    }
    finish();
    return left;
}

void Spawn::stop() {
    Action::stop();
    for (const auto& action : actions_) {
        action->stop();
    }
}

}  // namespace platform
