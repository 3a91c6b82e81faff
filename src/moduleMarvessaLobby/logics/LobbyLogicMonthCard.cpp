// The lobby logic's month card: its status and daily award on the lobby connection, and the
// month-card popup.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/LobbyPageDefinitions.h"
#include "platform/scene/Label.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

namespace lobbySupport {

void showLobbyMoney(const LobbyLogic& lobby) {
    if (!lobby.lobbyScene || !lobby.lobbyScene->view) {
        return;
    }
    const auto label = lobby.lobbyScene->view->memberAs<platform::Label>("lblMoneyNum");
    if (label) {
        label->setString(
            LobbyLogic::GetMoneyShortString(lobby.userData["ply_lobby_data_"]["money_"]).toText());
    }
}

}  // namespace lobbySupport

// Review builds offer no month card: nothing is asked.
void LobbyLogic::pt_cl_get_zzyk_status_req() {
    if (isReview()) {
        return;
    }
    Value request = message("pt_cl_get_zzyk_status_req");
    request["flag_"] = 1;
    sendOnLobby(request);
}

void LobbyLogic::pt_lc_get_zzyk_status_ack_handler(const Value& m) {
    const Value ret = m["ret_"].toNumber();
    monthCardStatus["currentStatus"] = ret;
    if (payItemListByMonthCard.length() > 0) {
        monthCardStatus["bVisible"] = true;
    }
    if (ret == Value(0) || ret == Value(-3)) {
        monthCardStatus["remainingDays"] = m["remaining_days_"];
        monthCardStatus["bVisible"] = true;
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_get_zzyk_status_ack", m);
}

void LobbyLogic::pt_cl_get_zzyk_award_req() {
    sendOnLobby(message("pt_cl_get_zzyk_award_req"));
}

void LobbyLogic::pt_lc_get_zzyk_award_ack_handler(const Value& m) {
    Value lobbyData = userData["ply_lobby_data_"];
    if (m["ret_"].toNumber() == Value(0) && lobbyData.isTable()) {
        lobbyData["money_"] =
            Value(lobbyData["money_"]).toNumber().asInteger() + m["money_"].toNumber().asInteger();
        showLobbyMoney(*this);
    }
    dispatchLogicEvent("MSG_Socket_pt_lc_get_zzyk_award_ack", m);
}

void LobbyLogic::showMonthCardLayer(bool buyMonthCard) {
    Value param = scaleParam();
    param["buyMonthCard"] = buyMonthCard;
    openPopup(pages::MonthCardLayer, param);
}

}  // namespace moduleMarvessaLobby
