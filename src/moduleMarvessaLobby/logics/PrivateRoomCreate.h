#pragma once

#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"
#include "platform/core/Value.h"

namespace moduleMarvessaLobby::privateRooms {

// Starts a created table through the loading screen, sets the in-game state and leaves the
// private-room module's logic a listener for its table report, which shows the created-table
// dialog over the hub when the hub is the running scene.
void createPaiJu(const qor::Value& gameModule, const qor::Value& server,
                 const CreateRequest& request);

}  // namespace moduleMarvessaLobby::privateRooms
