// The lobby logic's purchases: the quick pay, the boxes it chooses and pays, the month card and
// the boxes that may be bought once.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/DisplayMetrics.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

void LobbyLogic::showMonthCardLayer(bool) {
    notAvailable("LobbyLogic:showMonthCardLayer");
}

// The pay type is not read: portrait opens the coin shop, a landscape game the one-box shop.
void LobbyLogic::quickPay(const Value& needMoney, const Value&) {
    if (qorFW::display.Orientation.value_or(kPortrait) == kPortrait) {
        showShopScene(Value::record({{"jumpMallType", 1}}));
        return;
    }
    showMiniGameShopScene(Value::record({{"needMoney", needMoney}}));
}

void LobbyLogic::reqSaledOnceData(bool) {
    notAvailable("LobbyLogic:reqSaledOnceData");
}

void LobbyLogic::LobbyConfirmPopup(const Value& params) {
    notAvailable("LobbyLogic:LobbyConfirmPopup", params["boxInfo"]["boxid"].toText());
}

Value LobbyLogic::getItemForQuickpay(const Value&, bool) {
    notAvailable("LobbyLogic:getItemForQuickpay");
    return {};
}

void LobbyLogic::notSmsPay(const Value& boxId, int payStatus) {
    notAvailable("LobbyLogic:notSmsPay", boxId.toText() + ", " + std::to_string(payStatus));
}

Value LobbyLogic::getPayInfoForProp(std::int64_t index, bool) {
    notAvailable("LobbyLogic:getPayInfoForProp", std::to_string(index));
    return {};
}

}  // namespace moduleMarvessaLobby
