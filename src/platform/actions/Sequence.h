#pragma once

#include <vector>

#include "platform/actions/Action.h"

namespace platform {

// Runs actions one after another; each starts with the time its predecessor left over, so
// steps that end together fire in order within the same frame.
class Sequence : public Action {
  public:
    explicit Sequence(std::vector<ActionPtr> actions);

    void stop() override;

  protected:
    void onStart(Node& target) override;
    double advance(double dt) override;

  private:
    std::vector<ActionPtr> actions_;
    std::size_t index_ = 0;
};

}  // namespace platform
