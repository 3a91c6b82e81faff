#pragma once

namespace moduleMarvessaLobby {

// Registers the private-room pages with the page registry.
void registerPrivateRoomScreens();

}  // namespace moduleMarvessaLobby
