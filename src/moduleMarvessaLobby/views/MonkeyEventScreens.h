#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the monkey event's screens in the page registry.
void registerMonkeyEventScreens();

}  // namespace moduleMarvessaLobby
