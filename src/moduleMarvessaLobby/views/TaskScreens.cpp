/*
 * Ties three lobby popup views to their controllers in the shared page registry, each pair under
 * the view's own page name.
 */
#include "moduleMarvessaLobby/views/TaskScreens.h"

#include "moduleMarvessaLobby/ctrllers/LobbyFreeCoinLayerCtrller.h"
#include "moduleMarvessaLobby/ctrllers/TaskSceneController.h"
#include "moduleMarvessaLobby/ctrllers/TaskTipsCtrller.h"
#include "moduleMarvessaLobby/views/LobbyFreeCoinLayer.h"
#include "moduleMarvessaLobby/views/TaskScene.h"
#include "moduleMarvessaLobby/views/TaskTips.h"
#include "qorFW/PageRegistry.h"

namespace moduleMarvessaLobby {

void registerTaskScreens() {
    auto& registry = qorFW::PageRegistry::shared();
    constexpr const char* kModule = "moduleMarvessaLobby";
    // The view is the first template argument and its controller the second; the name is the same
    // constant that TaskTips later hands to removePopUp, so the two must stay equal.
    registry.registerPage<TaskScene, TaskSceneController>(kModule, TaskScene::kPageName);
    registry.registerPage<TaskTips, TaskTipsCtrller>(kModule, TaskTips::kPageName);
    registry.registerPage<LobbyFreeCoinLayer, LobbyFreeCoinLayerCtrller>(
        kModule, LobbyFreeCoinLayer::kPageName);
}

}  // namespace moduleMarvessaLobby
