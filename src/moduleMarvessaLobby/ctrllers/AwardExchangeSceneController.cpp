/*
 * Fetches the exchange goods and the exchange records over HTTP and passes the rows to the scene,
 * which it also refreshes when the user's data change. Both fetches go through request(), which
 * blocks the UI until the reply callback runs and drops replies for a scene that is no longer
 * current.
 */
#include "moduleMarvessaLobby/ctrllers/AwardExchangeSceneController.h"

#include <memory>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/VoucherGoodsRules.h"
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

void AwardExchangeSceneController::run() {
    addLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", [](BaseCtrller& self,
                                                                   const Value&) {
        // The view is held weakly, so the cast gives null when the scene is gone or is of another
        // type, and the event is then ignored.
        if (const auto scene = std::dynamic_pointer_cast<AwardExchangeScene>(self.view.lock())) {
            scene->onInitView();
        }
    });
    BaseCtrller::run();
}

void AwardExchangeSceneController::getTicketExchangeData() {
    if (gBaseLogic) {
        request(VoucherGoodsRules::goodsListAddress(gBaseLogic->packageName), 0);
    }
}

void AwardExchangeSceneController::getExchangeRecordData() {
    if (gBaseLogic) {
        // The last argument, 1 here and 0 for the goods list, is cast to AwardExchangeScene::Kind
        // in request(), so both must keep matching that enum.
        request(VoucherGoodsRules::recordsAddress(lobbySupport::accountId(),
                                                  gBaseLogic->packageName, app::VOUCHER_KEY()),
                1);
    }
}

// The address may carry the ticket: it is never logged.
void AwardExchangeSceneController::request(const std::string& address, int kind) {
    gBaseLogic->blockUI();
    // A weak pointer keeps a pending request from prolonging the controller's life.
    const std::weak_ptr<AwardExchangeSceneController> weak =
        std::static_pointer_cast<AwardExchangeSceneController>(shared_from_this());
    gBaseLogic->HTTPGetdata(address, 0, [weak, kind](const Value& reply) {
        // Unblocking comes before the checks below; otherwise a dropped or malformed reply would
        // leave the UI blocked.
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        const auto self = weak.lock();
        if (!self || !self->stillShown() || !reply.isTable() || !reply["item"].isTable()) {
            return;
        }
        if (const auto scene = std::dynamic_pointer_cast<AwardExchangeScene>(self->view.lock())) {
            scene->initTableView(static_cast<AwardExchangeScene::Kind>(kind), reply["item"]);
        }
    });
}

bool AwardExchangeSceneController::stillShown() const {
    const auto lobby = lobbyLogic();
    // Comparing the controller itself, and not just whether a scene exists, also rejects a late
    // reply when the scene was closed and opened again with a new controller.
    return lobby && lobby->awardExchangeScene && lobby->awardExchangeScene->ctrller.get() == this;
}

}  // namespace moduleMarvessaLobby
