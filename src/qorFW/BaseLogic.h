#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Value.h"

namespace moduleMarvessaLobby {
class LobbyLogic;
}

namespace qorFW {

// The application controller, the root through which every part reaches the others. What is
// here so far is what the plugin manager uses of it; its operations that need the scene manager,
// the lobby connection and the order checks report that they are not available yet.
class BaseLogic : public platform::EventDispatcher {
  public:
    BaseLogic();
    ~BaseLogic() override;

    // The build's package name, from the plugin manager.
    std::string packageName;
    // True from a successful session result until the lobby login is done.
    bool onLogining = false;
    // The pay-method list: rows {mid, payTyp "SMS" or "Normal", imgPrev, znName}.
    qor::Value payMidUse;
    std::shared_ptr<moduleMarvessaLobby::LobbyLogic> lobbyLogic;

    // Closes the lobby connection and empties the player record before a login.
    void prepareRelogin();
    // Takes the wait mask down.
    void unblockUI();
    // Cancels a pending order poll.
    void resetOrderCheckSchedule();
    // The pay-method list, built first when there is none yet.
    qor::Value getPayMidList();
    // Kind 1 a plain event, 2 a key-value event {eventId: value}, 3 a duration event.
    void addLogEvent(int kind, std::string_view eventId, const qor::Value& value);
    // Android: the build's channel name from the host; nothing elsewhere.
    qor::Value getChannelName(std::string_view key);
};

}  // namespace qorFW
