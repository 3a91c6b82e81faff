#pragma once

namespace moduleMarvessaLobby {

// Registers the view and controller of the activity scene in the page registry.
void registerActivityScreens();

}  // namespace moduleMarvessaLobby
