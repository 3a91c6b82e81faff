// The lobby logic's way into the games and back: the lobby's entry, the return from a game
// module, the mini-game list and its servers, and the reconnection to an unfinished game.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyMiniGameEntry.h"
#include "platform/scene/Layer.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

void LobbyLogic::EnterLobby() {
    LobbyMiniGameEntry::EnterLobby(*this);
}

void LobbyLogic::retryGetMiniGameConfig() {
    LobbyMiniGameEntry::retryGetMiniGameConfig(*this);
}

void LobbyLogic::retryGetMiniGameConfigRepeat() {
    LobbyMiniGameEntry::retryGetMiniGameConfigRepeat(*this);
}

void LobbyLogic::goBackToMain() {
    LobbyMiniGameEntry::goBackToMain(*this);
}

void LobbyLogic::reqMiniGameSend() {
    Value request = message("pt_cl_get_miniGame_req");
    request["ply_guid_"] = userData["ply_guid_"];
    request["game_id_"] = app::MAIN_GAME_ID;
    request["version_"] = app::CASINO_VERSION_DEFAULT;
    sendOnLobby(request);
}

void LobbyLogic::reConnectGame() {
    reConnectRunningGame();
}

void LobbyLogic::enableScrollBarTouch(bool enabled) {
    if (!lobbyScene || !lobbyScene->view) {
        return;
    }
    const auto layer = lobbyScene->view->memberAs<platform::Layer>("scrollbarlayer");
    if (layer) {
        layer->setTouchEnabled(enabled);
    }
}

}  // namespace moduleMarvessaLobby
