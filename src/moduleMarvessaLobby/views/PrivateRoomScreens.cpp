/*
 * Ties the three private-room pages to their controllers in the shared page registry, each under
 * its view's own page name, so they can be opened by module and name.
 */
#include "moduleMarvessaLobby/views/PrivateRoomScreens.h"

#include "moduleMarvessaLobby/ctrllers/CreatePaiJuLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/ScoreLogSceneCtrller.h"
#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"
#include "moduleMarvessaLobby/views/CreatePaiJuLayer.h"
#include "moduleMarvessaLobby/views/ScoreLogScene.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerPrivateRoomScreens() {
    // Each call pairs one view with the controller of the same name stem; a new private-room page
    // needs its own call here, with the module string spelled the same.
    qorFW::PageRegistry::shared().registerPage<SiRenPaiJuScene, SiRenPaiJuSceneCtrller>(
        "moduleMarvessaLobby", SiRenPaiJuScene::kPageName);
    qorFW::PageRegistry::shared().registerPage<ScoreLogScene, ScoreLogSceneCtrller>(
        "moduleMarvessaLobby", ScoreLogScene::kPageName);
    qorFW::PageRegistry::shared().registerPage<CreatePaiJuLayer, CreatePaiJuLayerCtrller>(
        "moduleMarvessaLobby", CreatePaiJuLayer::kPageName);
}

}  // namespace moduleMarvessaLobby
