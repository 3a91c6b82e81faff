#include "moduleMarvessaLobby/views/PrivateRoomScreens.h"

#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerPrivateRoomScreens() {
    qorFW::PageRegistry::shared().registerPage<SiRenPaiJuScene, SiRenPaiJuSceneCtrller>(
        "moduleMarvessaLobby", SiRenPaiJuScene::kPageName);
}

}  // namespace moduleMarvessaLobby
