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

class BaseGameLogic;
class KDPluginManager;
class SceneManager;
struct BlockUIOptions;

// The application controller, the root through which every part reaches the others. What is
// here so far is what the plugin manager and the page framework use of it: it owns the scene
// manager and forwards the wait mask to it; its operations that need the lobby connection, the
// order checks and the confirm boxes report that they are not available yet.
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
    // Pages and popups; made by the constructor.
    std::shared_ptr<SceneManager> sceneManager;
    std::shared_ptr<moduleMarvessaLobby::LobbyLogic> lobbyLogic;
    // The native plugins; none until the start makes it.
    std::shared_ptr<qorFW::KDPluginManager> KDPluginManager;
    // The running game module's logic, when there is one.
    std::shared_ptr<BaseGameLogic> gameLogic;

    // Closes the lobby connection and empties the player record before a login.
    void prepareRelogin();
    // The wait mask of the scene manager.
    void blockUI();
    void blockUI(const BlockUIOptions& options);
    void unblockUI();
    // What the back key does on the login and lobby pages.
    void confirmExit();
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
