#pragma once

#include <functional>

#include "platform/actions/Action.h"

namespace platform {

// An action that takes no time: it acts once, in the step that reaches it, and hands the whole
// step on. Calls, showing, hiding and removing the node are instant actions.
class InstantAction : public Action {
  public:
    using Function = std::function<void(Node& target)>;

    explicit InstantAction(Function function);

  protected:
    void onStart(Node& target) override;
    double advance(double dt) override;

  private:
    Function function_;
};

}  // namespace platform
