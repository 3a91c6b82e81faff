#pragma once

#include <memory>

#include "platform/core/EventDispatcher.h"

namespace moduleMarvessaLobby {
class LobbyLogic;
}

namespace qorFW {

class BaseGameLogic;
class SceneManager;
struct BlockUIOptions;

// The application controller, the root through which every part reaches the others. What is
// here so far is the scene manager it owns and the operations the page framework calls.
class BaseLogic : public platform::EventDispatcher {
  public:
    BaseLogic();
    ~BaseLogic() override;

    // Pages and popups; made by the constructor.
    std::shared_ptr<SceneManager> sceneManager;
    std::shared_ptr<moduleMarvessaLobby::LobbyLogic> lobbyLogic;
    // The running game module's logic, when there is one.
    std::shared_ptr<BaseGameLogic> gameLogic;

    // The wait mask of the scene manager.
    void blockUI();
    void blockUI(const BlockUIOptions& options);
    void unblockUI();
    // What the back key does on the login and lobby pages.
    void confirmExit();
};

}  // namespace qorFW
