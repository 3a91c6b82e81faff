#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the loading screen, the login choice and the lobby
// scene in the page registry.
void registerMainRoadScreens();

}  // namespace moduleMarvessaLobby
