#pragma once

#include <string>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The lobby's model and protocol handler. What is here so far is what the page framework calls
// of it; those operations report that they are not available yet.
class LobbyLogic : public platform::EventDispatcher {
  public:
    LobbyLogic();
    ~LobbyLogic() override;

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
