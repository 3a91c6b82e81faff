/*
 * Decides when the login reward cards can be drawn and with what count. The constructor takes the
 * award and VIP fields from the lobby's player record, and run then either draws at once or first
 * asks the lobby server for the days already logged in. Both ways end in buildCards, which passes
 * the view the same data and a count that may still be unset.
 */
#include "moduleMarvessaLobby/ctrllers/DengLuJiangLiLayerCtrller.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/DengLuJiangLiLayer.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

}  // namespace

DengLuJiangLiLayerCtrller::DengLuJiangLiLayerCtrller(std::string pageName, std::string moduleName,
                                                     qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    if (const auto lobby = lobbyLogic()) {
        data = Value::record({{"ply_login_award2_", lobby->userData["ply_login_award2_"]},
                              {"ply_vip_", lobby->userData["ply_vip_"]}});
    }
}

void DengLuJiangLiLayerCtrller::run() {
    // Only a today_ of 0 needs the server's count; with today_ at 1, for example, the cards are
    // built at once and the count stays unset.
    if (Value(data["ply_login_award2_"]["today_"]).toNumber() == Value(0)) {
        pt_cl_get_user_already_login_days_req();
    } else {
        buildCards();
    }
    addLogicEvent("MSG_SOCK_pt_lc_get_user_already_login_days_ack", [](BaseCtrller& self,
                                                                       const Value& event) {
        static_cast<DengLuJiangLiLayerCtrller&>(self).pt_lc_get_user_already_login_days_ack(
            event["message"]);
    });
}

void DengLuJiangLiLayerCtrller::pt_cl_get_user_already_login_days_req() {
    if (const auto lobby = lobbyLogic()) {
        lobby->sendLobbySocket(lobbySupport::message("pt_cl_get_user_already_login_days_req"));
    }
}

void DengLuJiangLiLayerCtrller::pt_lc_get_user_already_login_days_ack(const Value& reply) {
    // An answer without a numeric days_ leaves the count as it was, but the cards are still built.
    if (const Value days = reply["days_"].toNumber(); !days.isNil()) {
        has_already_login_days = static_cast<int>(days.asInteger());
    }
    buildCards();
}

std::shared_ptr<DengLuJiangLiLayer> DengLuJiangLiLayerCtrller::rewardView() const {
    return std::dynamic_pointer_cast<DengLuJiangLiLayer>(view.lock());
}

void DengLuJiangLiLayerCtrller::buildCards() {
    if (const auto shown = rewardView()) {
        shown->buildCards(data, has_already_login_days);
    }
}

}  // namespace moduleMarvessaLobby
