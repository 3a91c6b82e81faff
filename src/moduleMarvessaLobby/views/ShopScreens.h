#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the coin shop, the pay-method chooser and the payment
// assistant box in the page registry.
void registerShopScreens();

}  // namespace moduleMarvessaLobby
