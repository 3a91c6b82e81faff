#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the task popup, its bind hint and the free-coin popup
// in the page registry.
void registerTaskScreens();

}  // namespace moduleMarvessaLobby
