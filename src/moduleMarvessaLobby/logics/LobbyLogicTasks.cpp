// The task popup's part of the lobby logic: the reload after a share.

#include "moduleMarvessaLobby/ctrllers/TaskSceneController.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BasePage.h"

namespace moduleMarvessaLobby {

void LobbyLogic::reloadTaskScene() {
    if (!taskScene) {
        return;
    }
    if (const auto owner = std::dynamic_pointer_cast<TaskSceneController>(taskScene->ctrller)) {
        owner->getData(0);
    }
}

}  // namespace moduleMarvessaLobby
