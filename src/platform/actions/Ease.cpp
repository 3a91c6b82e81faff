/*
 * Passes begin and update straight to the inner action with the time fraction bent, so the inner
 * action's own clock is not used.
 */
#include "platform/actions/Ease.h"

namespace platform {

Ease::Ease(Easing easing, IntervalActionPtr inner)
    : IntervalAction(inner ? inner->duration() : 0), easing_(easing), inner_(std::move(inner)) {}

void Ease::begin(Node& target) {
    if (inner_) {
        inner_->begin(target);
    }
}

void Ease::update(Node& target, double t) {
    if (inner_) {
        inner_->update(target, ease(easing_, t));
    }
}

}  // namespace platform
