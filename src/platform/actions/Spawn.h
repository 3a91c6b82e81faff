#pragma once

#include <vector>

#include "platform/actions/Action.h"

namespace platform {

// Runs actions together; it ends when the longest of them ends.
class Spawn : public Action {
  public:
    explicit Spawn(std::vector<ActionPtr> actions);

    void stop() override;

  protected:
    void onStart(Node& target) override;
    double advance(double dt) override;

  private:
    std::vector<ActionPtr> actions_;
};

}  // namespace platform
