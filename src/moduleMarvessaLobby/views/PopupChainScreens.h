#pragma once

namespace moduleMarvessaLobby {

// Registers the views and controllers of the announcements popup and the push-notice dialog in
// the page registry.
void registerPopupChainScreens();

}  // namespace moduleMarvessaLobby
