#pragma once

#include <string>

#include "platform/core/Value.h"
#include "qorFW/BaseGameLogic.h"

namespace app {

// The game logic of a game module that the desktop client carries compiled in: it takes the
// launch record, connects to the room's SocketConfig, sends the module's enter request once
// connected and shows the module's page. The back button and judgeExitGame lead back to the
// lobby; onGameExit closes the connection. A refused or closed connection returns to the lobby.
class BuiltInGameLogic : public qorFW::BaseGameLogic {
  public:
    struct Setup {
        std::string moduleName;
        // The page of the module's screen, "interfaces/<pageName>.ccbi".
        std::string pageName;
        // The module's request that enters the room.
        std::string enterRequest;
    };

    explicit BuiltInGameLogic(Setup setup);

    // The game entry of a loading-screen start.
    void setGameConfig(const qor::Value& gameEntry) override;
    // Connects to the room and shows the page.
    void run(int orientation) override;
    void startGamesocket() override;

    void onSocketOpen() override;
    void onConnectFailure() override;
    void onSocketClose() override;

    const Setup& setup() const { return setup_; }
    const qor::Value& gameConfig() const { return gameConfig_; }

  private:
    void connect();
    void showPage();
    void closeConnection();
    void backToLobby();

    Setup setup_;
    qor::Value gameConfig_;
};

}  // namespace app
