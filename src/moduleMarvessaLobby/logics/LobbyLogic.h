#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

class ConsoleGameLogic;

// The lobby's model and protocol handler. What is here so far is what the plugin manager uses
// of it; the box choices need the shop lists, which are not available yet.
class LobbyLogic : public platform::EventDispatcher {
  public:
    LobbyLogic();
    ~LobbyLogic() override;

    // The current pay order; the plugin manager replaces it when it substitutes a box.
    qor::Value chest;
    // The offline console game's logic, when the host provides that game.
    std::shared_ptr<ConsoleGameLogic> consoleGameLogic;

    // The coin box for a quick purchase of at least `neededCoins`; nil when there is none.
    qor::Value getItemForQuickpay(const qor::Value& neededCoins, bool thirdPayOnly);
    // The first box of the prop list of `index` that a non-SMS channel may pay; nil when none.
    qor::Value getPayInfoForProp(std::int64_t index, bool thirdPayOnly);
};

}  // namespace moduleMarvessaLobby
