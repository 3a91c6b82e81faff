/*
 * Calls a stored function on the target during advance and returns the step's time unspent.
 */
#include "platform/actions/InstantAction.h"

#include "platform/scene/Node.h"

namespace platform {

InstantAction::InstantAction(Function function) : function_(std::move(function)) {}

void InstantAction::onStart(Node&) {}

double InstantAction::advance(double dt) {
    const auto node = target();
    // Finishes first, so the function runs with this action already ended.
    finish();
    if (node && function_) {
        function_(*node);
    }
    return dt;
}

}  // namespace platform
