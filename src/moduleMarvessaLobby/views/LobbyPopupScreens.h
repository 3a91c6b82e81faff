#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the settings, help and customer-service popups and of
// the portrait web page in the page registry.
void registerLobbyPopupScreens();

}  // namespace moduleMarvessaLobby
