#include "platform/actions/Sequence.h"

#include "platform/scene/Node.h"

namespace platform {

Sequence::Sequence(std::vector<ActionPtr> actions) : actions_(std::move(actions)) {
    std::erase(actions_, nullptr);
}

void Sequence::onStart(Node&) {
    index_ = 0;
}

double Sequence::advance(double dt) {
    while (index_ < actions_.size()) {
        const auto node = target();
        if (!node) {
            stop();
            return 0;
        }
        Action& current = *actions_[index_];
        // Left done by an earlier run when the sequence runs again.
        if (!current.hasStarted() || current.isDone()) {
            current.start(*node);
        }
        dt = current.step(dt);
        // A step may have stopped this sequence (its node removed with cleanup).
        if (isStopped() || !current.isDone()) {
            return 0;
        }
        ++index_;
    }
    finish();
    return dt;
}

void Sequence::stop() {
    Action::stop();
    for (const auto& action : actions_) {
        action->stop();
    }
}

}  // namespace platform
