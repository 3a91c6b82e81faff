#pragma once

#include <memory>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace qorFW {

class BasePage;

// The base of a game module's logic. What is here so far is what the page framework uses.
class BaseGameLogic : public platform::EventDispatcher {
  public:
    BaseGameLogic();
    ~BaseGameLogic() override;

    // Enters the room of the launch record.
    virtual void startGamesocket();
    // Runs an optional operation ("judgeExitGame") when the module offers it.
    bool callOperation(std::string_view name, const qor::Value& argument = {});

    std::shared_ptr<BasePage> gamePage;
};

}  // namespace qorFW
