/*
 * Ties the activity scene's page name within this module to its view and controller classes in the
 * shared page registry.
 */
#include "moduleMarvessaLobby/views/ActivityScreens.h"

#include "moduleMarvessaLobby/ctrllers/HuoDongSceneCtrller.h"
#include "moduleMarvessaLobby/views/HuoDongScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerActivityScreens() {
    qorFW::PageRegistry::shared().registerPage<HuoDongScene, HuoDongSceneCtrller>(
        "moduleMarvessaLobby", HuoDongScene::kPageName);
}

}  // namespace moduleMarvessaLobby
