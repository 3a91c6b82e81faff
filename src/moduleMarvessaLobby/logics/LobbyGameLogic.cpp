#include "moduleMarvessaLobby/logics/LobbyGameLogic.h"

#include "app/buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/SocketWrapper.h"

namespace moduleMarvessaLobby {

LobbyGameLogic::~LobbyGameLogic() = default;

LobbyLogic& LobbyGameLogic::self() {
    return static_cast<LobbyLogic&>(*this);
}

void LobbyGameLogic::extend(LobbyLogic&) {}

void LobbyGameLogic::pt_cl_get_server_status_req() {
    LobbyLogic& lobby = self();
    if (lobby.lobbySocket) {
        lobby.lobbySocket->send(qor::Value::record(
            {{"opcode", "pt_cl_get_server_status_req"}, {"game_id_", app::MAIN_GAME_ID}}));
    }
}

}  // namespace moduleMarvessaLobby
