/*
 * Ties three view classes to their controllers in the shared page registry, each under its module
 * name and page name.
 */
#include "moduleMarvessaLobby/views/MainRoadScreens.h"

#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LobbySceneCtrller.h"
#include "moduleMarvessaLobby/ctrllers/LoginSelectedLayerCtrller.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "moduleMarvessaLobby/views/LoginSelectedLayer.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerMainRoadScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    registry.registerPage<LoadingScene, LoadingSceneCtrller>("moduleMarvessaLobby", "LoadingScene");
    // The page name is a literal of its own here, equal to LoginSelectedLayer::kPageName, so a
    // rename has to change both.
    registry.registerPage<LoginSelectedLayer, LoginSelectedLayerCtrller>("moduleMarvessaLobby",
                                                                         "LoginSelectedLayer");
    registry.registerPage<LobbyScene, LobbySceneCtrller>("moduleMarvessaLobby", "LobbyScene");
}

}  // namespace moduleMarvessaLobby
