/*
 * Starts a newly created private table and handles the report that comes for it later. createPaiJu
 * builds the launch record, leaves a hook that subscribes onTableReport to the game logic, then
 * opens the loading scene and sets the state. The screen may have changed by the time the report
 * arrives, so runningHub is asked at that moment and not at creation.
 */
#include "moduleMarvessaLobby/logics/PrivateRoomCreate.h"

#include <memory>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/PaiZhuoInfoDialog.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby::privateRooms {
namespace {

using qor::Value;

// The hub when it is the running scene.
std::shared_ptr<SiRenPaiJuScene> runningHub() {
    const auto lobby = lobbyLogic();
    // The links are tested from left to right before they are followed; a hub that exists but is
    // not the current page also gives null.
    if (!lobby || !lobby->SiRenPaiJuLayer || !gBaseLogic || !gBaseLogic->sceneManager ||
        gBaseLogic->sceneManager->currentPage != lobby->SiRenPaiJuLayer) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<SiRenPaiJuScene>(lobby->SiRenPaiJuLayer->view);
}

void onTableReport(const Value& event) {
    const auto hub = runningHub();
    if (!hub) {
        qorFW::echoInfo("created table %s: no hub on screen, report dropped",
                        event["message"]["invite_code_"].toText());
        return;
    }
    PaiZhuoInfoDialog::show(hub, event["message"]);
}

}  // namespace

void createPaiJu(const Value& gameModule, const Value& server, const CreateRequest& request) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    const Value record =
        launchRecord(server, request.baseScore, gameModule, createRoomParam(request));
    // Set before loading starts, so that the hook is in place whenever the logic gets made.
    // Assigning it replaces an earlier hook.
    gBaseLogic->onSiRenPaiJuLogicMade = [](const std::shared_ptr<qorFW::BaseGameLogic>& logic) {
        logic->addEventListener("MSG_INVITE_CODE_MESSAGER", onTableReport);
    };
    lobby->showLoadingScene(loadingSceneParam(server, record));
    gBaseLogic->currentState = qorFW::BaseLogic::stateInMiniGame;
}

}  // namespace moduleMarvessaLobby::privateRooms
