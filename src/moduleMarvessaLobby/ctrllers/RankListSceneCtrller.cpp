/*
 * Fetches a ranking over the socket, stores it in the lobby logic and then completes it with faces
 * over HTTP. A list is therefore drawn twice: onRankList draws the rows at once, and redrawFaces
 * draws them again when the faces arrive. The rows live in the lobby's rankListData, keyed by
 * type, so they outlast the popup, and a face reply is stored even after the controller is gone.
 */
#include "moduleMarvessaLobby/ctrllers/RankListSceneCtrller.h"

#include <memory>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/RankListRules.h"
#include "moduleMarvessaLobby/views/RankListScene.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

void RankListSceneCtrller::run() {
    addLogicEvent("MSG_Socket_pt_lc_get_online_rank_list_mj_ack_all",
                  [](BaseCtrller& self, const Value& event) {
                      static_cast<RankListSceneCtrller&>(self).onRankList(event["message"]);
                  });
    BaseCtrller::run();
}

void RankListSceneCtrller::requestList(std::int64_t type) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    // Blocked only after the checks above, because the answer in onRankList is what lifts the
    // block; without a request it would stay.
    gBaseLogic->blockUI();
    lobby->pt_cl_get_online_rank_list_mj_req(
        Value::record({{"flag_", 1}, {"page_", 0}, {"type_", type}}));
}

void RankListSceneCtrller::onRankList(const Value& message) {
    // Comes before the early returns, so that an error answer or an unknown type also frees the
    // screen.
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    if (message["ret_"].toNumber() != Value(0)) {
        qorFW::qorMessageBox("服务器异常,请稍候再试!", "温馨提示");
        return;
    }
    const std::int64_t type = message["type_"].toNumber().asInteger();
    const std::string key = RankListRules::listKey(type);
    // A type without a list key is dropped, so no rows are stored under an empty key.
    if (key.empty()) {
        return;
    }
    const Value rows = RankListRules::keptRows(message["rank_data_"]);
    lobby->rankListData[key] = rows;
    requestFaces(type, rows);
    if (const auto scene = std::dynamic_pointer_cast<RankListScene>(view.lock())) {
        scene->drawList(type);
    }
}

void RankListSceneCtrller::requestFaces(std::int64_t type, const Value& rows) {
    if (!gBaseLogic || rows.length() == 0) {
        return;
    }
    const std::string url =
        qorFW::supplant(Value(app::URL)["USERBATCH"].toText(), {"uids"},
                        Value::record({{"uids", RankListRules::uidsText(rows)}}));
    const std::weak_ptr<RankListSceneCtrller> weak =
        std::static_pointer_cast<RankListSceneCtrller>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak, type](const Value& reply) {
        // Storing comes before the weak pointer is locked: keepFaces is static and needs no
        // controller, only the redraw does.
        if (keepFaces(type, reply)) {
            if (const auto self = weak.lock()) {
                self->redrawFaces(type);
            }
        }
    });
}

// Faces are kept in the lobby logic's lists whether or not the popup is still open.
bool RankListSceneCtrller::keepFaces(std::int64_t type, const Value& reply) {
    const auto lobby = lobbyLogic();
    if (!lobby || !reply.isTable() || !reply["list"].isTable()) {
        return false;
    }
    // The list is looked up when the reply arrives, so if a newer answer has replaced the rows
    // meanwhile, the faces go to the newer ones.
    Value rows = lobby->rankListData[RankListRules::listKey(type)];
    RankListRules::applyFaces(rows, reply["list"]);
    return true;
}

// Drawn only while this page is the open rank list showing their type.
void RankListSceneCtrller::redrawFaces(std::int64_t type) {
    const auto scene = std::dynamic_pointer_cast<RankListScene>(view.lock());
    // The player may have switched lists while the faces were loading: a reply for type 2 must not
    // draw over a shown type 1.
    if (scene && stillShown() && scene->status == type) {
        scene->drawList(type);
    }
}

// The lobby logic keeps its field after the popup closed: the page must also still be open.
bool RankListSceneCtrller::stillShown() const {
    const auto lobby = lobbyLogic();
    if (!lobby || !lobby->rankListScene || lobby->rankListScene->ctrller.get() != this) {
        return false;
    }
    return gBaseLogic && gBaseLogic->sceneManager &&
           gBaseLogic->sceneManager->popUp(RankListScene::kPageName) == lobby->rankListScene;
}

}  // namespace moduleMarvessaLobby
