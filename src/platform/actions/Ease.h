#pragma once

#include "platform/actions/Easing.h"
#include "platform/actions/IntervalAction.h"

namespace platform {

// Runs a timed action along an easing curve; it takes as long as the action it eases.
class Ease : public IntervalAction {
  public:
    Ease(Easing easing, IntervalActionPtr inner);

    void begin(Node& target) override;
    void update(Node& target, double t) override;

  private:
    Easing easing_;
    IntervalActionPtr inner_;
};

}  // namespace platform
