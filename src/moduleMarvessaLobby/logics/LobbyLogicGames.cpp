// The lobby logic's way into the games and back: the lobby's entry, the return from a game
// module, the mini-game list and its servers, and the reconnection to an unfinished game.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyMiniGameEntry.h"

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

void LobbyLogic::quickBeginMiniGame(const Value& gameId) {
    notAvailable("LobbyLogic:quickBeginMiniGame", gameId.toText());
}

void LobbyLogic::goBackToMain() {
    LobbyMiniGameEntry::goBackToMain(*this);
}

void LobbyLogic::reqMiniGameSend() {
    notAvailable("LobbyLogic:reqMiniGameSend");
}

void LobbyLogic::reConnectGame() {
    notAvailable("LobbyLogic:reConnectGame");
}

void LobbyLogic::enableScrollBarTouch(bool enabled) {
    notAvailable("LobbyLogic:enableScrollBarTouch", enabled ? "true" : "false");
}

}  // namespace moduleMarvessaLobby
