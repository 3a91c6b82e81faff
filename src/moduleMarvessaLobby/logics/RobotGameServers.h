#pragma once

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The offline robot game's configuration: the data file config/robotGameServers.json in the
// search folders, game id to its list of offline servers. The desktop build ships none.
class RobotGameServers {
  public:
    // The offline servers of the game; nil when the file or the game's table is missing.
    static qor::Value forGame(const qor::Value& gameId);
    // Fills an empty player record with the robot player of an offline game.
    static void fillRobotPlayer(qor::Value& userData, qor::Value& vipData);
};

}  // namespace moduleMarvessaLobby
