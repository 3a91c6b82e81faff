#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the voucher goods popup, the codes popup and the rank
// list in the page registry.
void registerExchangeScreens();

}  // namespace moduleMarvessaLobby
