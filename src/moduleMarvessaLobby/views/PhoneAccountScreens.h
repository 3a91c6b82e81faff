#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the phone-binding and phone-login popups in the page
// registry.
void registerPhoneAccountScreens();

}  // namespace moduleMarvessaLobby
