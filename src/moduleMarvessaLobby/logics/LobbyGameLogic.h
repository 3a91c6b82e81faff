#pragma once

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

class LobbyLogic;

// The room-entry functions of the lobby: room servers, room choice and game start. A mixin of
// LobbyLogic: its functions work on the lobby logic's own fields, and its message handlers join
// the lobby logic's handler table through extend().
class LobbyGameLogic {
  public:
    virtual ~LobbyGameLogic();

    // Adds the mixin's message handlers to the lobby logic's handler table.
    void extend(LobbyLogic& target);

    // Asks the lobby server for the room servers of the main game.
    void pt_cl_get_server_status_req();

  protected:
    LobbyGameLogic() = default;

  private:
    LobbyLogic& self();
};

}  // namespace moduleMarvessaLobby
