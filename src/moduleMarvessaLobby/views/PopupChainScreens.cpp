/*
 * Ties the announcements popup and the push-notice dialog to their controllers in the shared page
 * registry, under one module name and each view's own page name.
 */
#include "moduleMarvessaLobby/views/PopupChainScreens.h"

#include "moduleMarvessaLobby/ctrllers/LobbyAnnouncementLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/TuiSongZhanShiLayerCtrller.h"
#include "moduleMarvessaLobby/views/LobbyAnnouncementLayer.h"
#include "moduleMarvessaLobby/views/TuiSongZhanShiLayer.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerPopupChainScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // Registering only makes the page known by name; nothing is shown or queued here.
    registry.registerPage<LobbyAnnouncementLayer, LobbyAnnouncementLayerCtrller>(
        kModule, LobbyAnnouncementLayer::kPageName);
    registry.registerPage<TuiSongZhanShiLayer, TuiSongZhanShiLayerCtrller>(
        kModule, TuiSongZhanShiLayer::kPageName);
}

}  // namespace moduleMarvessaLobby
