#pragma once

#include "platform/actions/Action.h"

namespace platform {

// An action of a fixed duration, described by the node's state at each fraction of it.
class IntervalAction : public Action {
  public:
    explicit IntervalAction(double duration);

    double duration() const { return duration_; }

    // Takes the starting values from the node.
    virtual void begin(Node& target);
    // Puts the node in its state at fraction t (0 to 1); the last call of a run has t = 1.
    virtual void update(Node& target, double t) = 0;

  protected:
    void onStart(Node& target) override;
    double advance(double dt) override;

  private:
    double duration_;
    double elapsed_ = 0;
};

using IntervalActionPtr = std::shared_ptr<IntervalAction>;

}  // namespace platform
