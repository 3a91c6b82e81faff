#pragma once

#include "platform/actions/IntervalAction.h"

namespace platform {

// Waits; mostly a step of a sequence.
class Delay : public IntervalAction {
  public:
    explicit Delay(double duration) : IntervalAction(duration) {}

    void update(Node&, double) override {}
};

}  // namespace platform
