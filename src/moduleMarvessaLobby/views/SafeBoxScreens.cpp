/*
 * Ties NewSafeScene to NewSafeSceneCtrller under one module name and page name, the two strings by
 * which the registry knows the page.
 */
#include "moduleMarvessaLobby/views/SafeBoxScreens.h"

#include "moduleMarvessaLobby/ctrllers/NewSafeSceneCtrller.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerSafeBoxScreens() {
    qorFW::PageRegistry::shared().registerPage<NewSafeScene, NewSafeSceneCtrller>(
        "moduleMarvessaLobby", NewSafeScene::kPageName);
}

}  // namespace moduleMarvessaLobby
