#pragma once

#include "platform/actions/Action.h"

namespace platform {

// Runs an action a number of times, or for ever; each loop starts with the time the previous
// one left over. An action that takes no time runs once a frame when repeated for ever.
class Repeat : public Action {
  public:
    static constexpr int kForever = 0;

    // times of kForever (or less) repeats for ever.
    Repeat(ActionPtr inner, int times);

    void stop() override;

  protected:
    void onStart(Node& target) override;
    double advance(double dt) override;

  private:
    ActionPtr inner_;
    int times_;
    int count_ = 0;
};

}  // namespace platform
