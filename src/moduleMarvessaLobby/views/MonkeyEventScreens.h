#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the monkey event's main screen, tips popup and rule popup
// in the page registry.
void registerMonkeyEventScreens();

}  // namespace moduleMarvessaLobby
