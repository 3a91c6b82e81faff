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
    // Rebuilds the public room lists per game and the private-room list.
    void pt_lc_get_server_status_ack_handler(const qor::Value& message);
    // Only logs the push.
    void pt_lc_server_data_not2_handler(const qor::Value& message);

    // The launch record of the dearest room of that type the coins allow (SocketConfig -1 when
    // none fits); nil when the game has no room list. Sorts the stored list in place.
    qor::Value findSockconfig(const qor::Value& gameId, const qor::Value& roomType = {});
    // Wait mask, room choice, then the module's start on the room.
    void startGame(const qor::Value& gameId, const qor::Value& roomType);
    // As startGame, but a player short of coins is sent to the lobby first.
    void judgeIfStartGame(const qor::Value& gameId, const qor::Value& roomType);
    // Ends a running module and starts the record's module on its room.
    void realStartGame(const qor::Value& socketConfigList);
    // The lowest-port room of that level and type.
    void startGameByGameid(const qor::Value& gameId, const qor::Value& level,
                           const qor::Value& roomType);
    // Enters the game of a server id again; back to the lobby when no list holds it.
    void reEnterGame(const qor::Value& gameId, const qor::Value& serverId);
    // Enters the unfinished game of the player record again, when a list holds its server.
    void reConnectRunningGame();
    // Opens the loading screen for a server record through startMiniGame.
    void startSocketConfigList(qor::Value server);
    // Parses the record's extension text again, in place.
    static void ProcessServerData(qor::Value server);
    // Starts an offline game against robots; nil when no offline server table has the game.
    qor::Value startRobotGame(const qor::Value& gameId, const qor::Value& roomType,
                              const qor::Value& baseStake);

    // True when a richer room of the running game's type exists. The argument is not read.
    bool isCanGotoHigher(const qor::Value& moduleName = {});

  protected:
    LobbyGameLogic() = default;

  private:
    LobbyLogic& self();
    qor::Value coins();
    // The launch record of a server, as the room choice builds it.
    qor::Value launchRecord(const qor::Value& gameId, const qor::Value& server);
    // The stored public server of that id, searched over every catalogue entry's game.
    qor::Value serverById(const qor::Value& serverId, bool withMiniGameLists);
};

}  // namespace moduleMarvessaLobby
