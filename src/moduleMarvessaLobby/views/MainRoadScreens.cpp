#include "moduleMarvessaLobby/views/MainRoadScreens.h"

#include "moduleMarvessaLobby/ctrllers/LoadingSceneCtrller.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerMainRoadScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    registry.registerPage<LoadingScene, LoadingSceneCtrller>("moduleMarvessaLobby", "LoadingScene");
}

}  // namespace moduleMarvessaLobby
