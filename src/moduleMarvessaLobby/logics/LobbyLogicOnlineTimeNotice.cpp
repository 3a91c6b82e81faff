// The online-time notice of the anti-addiction control: with the flag openFCM on it brings the
// player back to the lobby, out of any running game module, and tells the lobby screen.
#include <memory>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

// This module shares its resource folder with the lobby: it stays on the search path.
constexpr std::string_view kSharedResModule = "moduleMiniBaiRenNIUNIU";

bool noticesOn() {
    const auto manager = gBaseLogic ? gBaseLogic->KDPluginManager : nullptr;
    return manager && manager->distributions.isSet("openFCM");
}

// Drops the running game module as the way back to the lobby does; its connection goes with it.
void leaveRunningGame() {
    if (!gBaseLogic || !gBaseLogic->gameLogic) {
        return;
    }
    const std::shared_ptr<qorFW::BaseGameLogic> game = gBaseLogic->gameLogic;
    if (!game->resDir.empty() && gBaseLogic->currentGame != kSharedResModule) {
        platform::Files::shared().removeSearchPath(game->resDir);
    }
    game->callOperation("onGameExit");
    gBaseLogic->gameLogic = nullptr;
    if (game->gameSocket) {
        game->gameSocket->close();
        game->gameSocket.reset();
    }
}

}  // namespace

void LobbyLogic::pt_lc_login_online_data_not_handler(const qor::Value& m) {
    if (!noticesOn()) {
        return;
    }
    if (!lobbyScene || !lobbyScene->view) {
        leaveRunningGame();
        EnterLobby();
    }
    dispatchLogicEvent("MSG_SOCK_pt_lc_login_online_data_not", m);
}

void LobbyLogic::registerOnlineTimeNoticeHandlers() {
    setHandler("pt_lc_login_online_data_not_handler",
               handlerFor(&LobbyLogic::pt_lc_login_online_data_not_handler));
}

}  // namespace moduleMarvessaLobby
