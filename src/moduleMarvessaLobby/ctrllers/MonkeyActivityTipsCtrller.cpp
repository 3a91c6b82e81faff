#include "moduleMarvessaLobby/ctrllers/MonkeyActivityTipsCtrller.h"

#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/MonkeyEventRules.h"
#include "platform/core/Crypto.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using PopType = LobbyLogic::MonkeyActivityPopType;

Value highlighted(const char* text, const char* mark) {
    return Value::record({{"fontSize", 36},
                          {"text", text},
                          {"highLightText", Value::array({mark})},
                          {"highLightColor", Value::record({{"r", 255}, {"g", 38}, {"b", 0}})}});
}

// The result kind of an exchange answer; the egg and carrier come by value, the popup that asked
// may be gone.
void showExchangeResult(const Value& reply, int eggIndex, const Value& carrier) {
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    const Value ret = reply["ret"].toNumber();
    const bool coinEgg = eggIndex == 4 || eggIndex == 5;
    if ((ret == Value(0) && !coinEgg) || ret == Value(1)) {
        lobby->showMonkeyActivityTips(Value::record({{"popupType", PopType::ExchangeFlowSucceed},
                                                     {"desc2", reply["order"]},
                                                     {"commuIndex", carrier}}));
    } else if (ret == Value(0)) {
        Value param = Value::record({{"popupType", PopType::ExchangeMoneySucceed}});
        param["labelParam"] = highlighted("成功领取10000金币", "10000金币");
        lobby->showMonkeyActivityTips(param);
    } else {
        Value param = Value::record({{"popupType", PopType::Warning}});
        param["labelParam"] = Value::record({{"text", reply["msg"]}});
        lobby->showMonkeyActivityTips(param);
    }
}

}  // namespace

MonkeyActivityTipsCtrller::MonkeyActivityTipsCtrller(std::string pageName, std::string moduleName,
                                                     Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

// The address holds the ticket and the phone number: it is never logged.
void MonkeyActivityTipsCtrller::exchangeAward(const std::string& accountName, int productId,
                                              const Value& exchangeType, const Value& carrier) {
    const auto lobby = lobbyLogic();
    if (!gBaseLogic || !lobby) {
        return;
    }
    gBaseLogic->blockUI();
    gBaseLogic->addLogEvent(2, "monkeyActiveSceneAction", "兑换奖励请求");
    const std::string uid = Value(lobby->userData["ply_guid_"]).toText();
    const std::string product = std::to_string(productId);
    const std::string sign = platform::crypto::md5Hex(
        monkey::exchangeSignText(uid, accountName, product, app::MONKEY_EXCHANGE_KEY()));
    const std::string url = qorFW::supplant(
        Value(app::URL)["MONKEYEXCHANGE"].toText(),
        {"uid", "accountName", "ticket", "productID", "monkeyType", "sign", "gameId"},
        Value::record({{"uid", uid},
                       {"accountName", accountName},
                       {"ticket", lobby->userData["ply_ticket_"]},
                       {"productID", productId},
                       {"monkeyType", exchangeType},
                       {"sign", sign},
                       {"gameId", app::MAIN_GAME_ID}}));
    const int eggIndex = static_cast<int>(Value(initParam["eggIndex"]).toNumber().asInteger());
    gBaseLogic->HTTPGetdata(url, 0, [eggIndex, carrier](const Value& reply) {
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        if (reply.isTable()) {
            showExchangeResult(reply, eggIndex, carrier);
        }
    });
}

}  // namespace moduleMarvessaLobby
