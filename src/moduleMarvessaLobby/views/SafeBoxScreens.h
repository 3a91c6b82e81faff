#pragma once

namespace moduleMarvessaLobby {

// Registers the safe box's view and controller in the page registry.
void registerSafeBoxScreens();

}  // namespace moduleMarvessaLobby
