#pragma once

namespace moduleMarvessaLobby {

// Registers the view and controller of the monkey event's main screen in the page registry.
void registerMonkeyEventScreens();

}  // namespace moduleMarvessaLobby
