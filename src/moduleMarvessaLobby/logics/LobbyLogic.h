#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

class ConsoleGameLogic;

// The lobby's model and protocol handler. What is here so far is what the plugin manager and
// the page framework use of it; the box choices need the shop lists, and the screens it opens
// are not available yet.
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

    // The lobby's common message popup with the record (`msg` and the rest).
    void showLobbyCommonPopup(const qor::Value& param);
    // Leaves a running game module and goes back to the lobby.
    void goBackToMain();
    // The VIP label picture of a level.
    std::string GetVipIcon(int level);
    // Touch of the lobby scene's scroll bar.
    void enableScrollBarTouch(bool enabled);
};

}  // namespace moduleMarvessaLobby
