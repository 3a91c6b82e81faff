#pragma once

namespace moduleMarvessaLobby {

// Registers the quick-buy offers, the month card offer and the login reward in the page
// registry.
void registerOfferScreens();

}  // namespace moduleMarvessaLobby
