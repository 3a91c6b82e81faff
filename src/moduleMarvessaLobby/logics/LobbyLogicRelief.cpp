// The lobby logic's relief grant for players out of coins, credited to the lobby and to a
// running game, and the sign-in days of the month.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/scene/Label.h"
#include "platform/scene/Node.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// A game whose own count is at this line or above gets no grant.
constexpr std::int64_t kReliefLine = 1000;

// Searches depth first and returns the first match in child order. A child is tested before its
// own children, and a node that has the name but is no label does not match, though its children
// are still searched.
std::shared_ptr<platform::Label> findLabel(const platform::Node& node, std::string_view name) {
    for (const auto& child : node.children()) {
        if (const auto label = std::dynamic_pointer_cast<platform::Label>(child);
            label && child->name() == name) {
            return label;
        }
        if (auto found = findLabel(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// The ready table writes a million and more in units of ten thousand, followed by ":".
std::string readyTableText(std::int64_t count) {
    // The division drops the rest: 1234567 becomes "123:", while 999999 is written in full.
    return count >= 1000000 ? std::to_string(count / 10000) + ":" : std::to_string(count);
}

}  // namespace

// Reached through registerShopHandlers. Each name must be the opcode plus "_handler", since
// onSocketMessage looks it up in that form.
void LobbyLogic::registerPaymentHandlers() {
    setHandler("pt_lc_get_zzyk_status_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_zzyk_status_ack_handler));
    setHandler("pt_lc_get_zzyk_award_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_zzyk_award_ack_handler));
    setHandler("pt_lc_check_relief_status_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_check_relief_status_ack_handler));
    setHandler("pt_lc_get_relief_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_relief_ack_handler));
    setHandler("pt_lc_get_relief_times_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_relief_times_ack_handler));
    setHandler("pt_lc_get_user_signin_days_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_user_signin_days_ack_handler));
}

// Code 0 leads on to the grant request and -2 to the quick-pay box; both clear
// initParamOfLowMoneyTips. Any other code leaves that value as it is.
void LobbyLogic::pt_lc_check_relief_status_ack_handler(const Value& m) {
    const Value ret = m["ret_"].toNumber();
    if (ret == Value(0)) {
        // Kept before the request goes out, because pt_lc_get_relief_ack_handler takes the amount
        // from here and not from its own message.
        lowMoneyNum = m["relief_award_count_"].toNumber().asInteger();
        pt_cl_get_relief_req();
        initParamOfLowMoneyTips = Value();
    } else if (ret == Value(-2)) {
        showQuickPayMsgBox();
        initParamOfLowMoneyTips = Value();
    }
}

void LobbyLogic::pt_cl_get_relief_req() {
    // sendOnLobby drops the request when there is no connection, so no login screen is opened from
    // here.
    sendOnLobby(message("pt_cl_get_relief_req"));
}

// Credits the grant once the server confirms it: first the running game, then the lobby count by
// what the game allowed, then a request for the times left. A non-zero code changes nothing.
void LobbyLogic::pt_lc_get_relief_ack_handler(const Value& m) {
    if (m["ret_"].toNumber() != Value(0)) {
        return;
    }
    // Held in a local and written back below, so lowMoneyNum ends with the granted amount whatever
    // the calls in between do to it.
    const std::int64_t grant = lowMoneyNum;
    const std::int64_t credit = creditRunningGame(grant);
    Value lobbyData = userData["ply_lobby_data_"];
    if (lobbyData.isTable()) {
        // Adds the credit, not the grant: a game at or above the line makes it 0, and the lobby
        // count then stays the same.
        lobbyData["money_"] = Value(lobbyData["money_"]).toNumber().asInteger() + credit;
        showLobbyMoney(*this);
    }
    lowMoneyNum = grant;
    pt_cl_get_relief_times_req();
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, qorFW::logEventId("freeCoinScene"),
                                qorFW::UMengLogEventDefine["freeCoinScene"]["reliefRec"]);
    }
}

// The credit that a running game allows: none when its own count is at the line or above.
std::int64_t LobbyLogic::creditRunningGame(std::int64_t grant) {
    // With no game running there is no count to check, and the whole grant goes to the lobby.
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (!game) {
        return grant;
    }
    Value attrs = game->userData["self_ply_attrs_"];
    const std::int64_t own = Value(attrs["money_"]).toNumber().asInteger();
    // With a grant of 2000, an own count of 400 gives a credit of 2000 and a new count of 2400; an
    // own count of 1000 gives a credit of 0 and stays 1000.
    const std::int64_t credit = own >= kReliefLine ? 0 : grant;
    const std::int64_t count = own + credit;
    if (attrs.isTable()) {
        attrs["money_"] = count;
    }
    const auto view = game->gamePage ? game->gamePage->view : nullptr;
    const auto label =
        view && view->rootNode ? findLabel(*view->rootNode, "player1_money1") : nullptr;
    // The label is written directly if the view has one with that name; otherwise the game is
    // asked to show the count through its setMoney operation.
    if (label) {
        label->setString(readyTableText(count));
    } else {
        game->callOperation("setMoney", count);
    }
    return credit;
}

void LobbyLogic::pt_lc_get_relief_times_ack_handler(const Value& m) {
    relief_times_ = m["times_"].toNumber().asInteger();
    dispatchLogicEvent("MSG_Socket_pt_lc_get_relief_times_ack", m);
    // With no relief times left, the pay channels that filterThirdPayment took away are put back.
    if (relief_times_ == 0) {
        addThirdPayment();
    }
    if (isShowAssistantTips.isSet()) {
        // Cleared before the call, so one request for the tips leads to one check.
        isShowAssistantTips = Value();
        judgeShowAssistantTips(assistantType::AssistantLowMoney, 2);
    }
}

void LobbyLogic::pt_lc_get_user_signin_days_ack_handler(const Value& m) {
    if (m["ret"].toNumber() == Value(0)) {
        const Value info = m["signin_info_"];
        userData["signin_info"] = info;
        const int today = platform::Clock::current().now().day;
        // signin_days_ is indexed by the day of the month, and the value 2 sets the flag: on the
        // 15th, entry 15 is read. The flag is only ever raised here, not lowered.
        if (Value(info["signin_days_"][today]).toNumber() == Value(2)) {
            isSignCurDay = true;
        }
    }
    // Both events go out on a failed answer too, so listeners must check the message themselves.
    dispatchLogicEvent("MSG_Socket_pt_lc_get_user_signin_days_ack", m);
    sign_day();
}

void LobbyLogic::sign_day() {
    dispatchLogicEvent("MSG_Socket_sign_day");
}

}  // namespace moduleMarvessaLobby
