// Requests the lobby logic keeps for game modules: the recharge-award data and the player's
// achievements.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/PersonalInfoLayer.h"
#include "platform/core/Crypto.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

constexpr std::string_view kAchieveGame = "moduleQelt";

// The list goes to the open personal card.
void showPersonalAchieve(const LobbyLogic& lobby, const Value& list) {
    const auto& page = lobby.personalInfoLayer;
    const auto card = page ? std::dynamic_pointer_cast<PersonalInfoLayer>(page->view) : nullptr;
    if (!card) {
        qorFW::echoInfo("%d achievements came while no personal card is open", list.length());
        return;
    }
    card->showPersonalAchieve(list);
}

}  // namespace

void LobbyLogic::getChongZhiJiangLiData() {
    if (!gBaseLogic) {
        return;
    }
    const std::string url = qorFW::supplant(
        Value(app::URL)["CHONGZHIJIANGLI_INIT"].toText(), {"packageName", "pid"},
        Value::record({{"packageName", gBaseLogic->packageName}, {"pid", accountId()}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        if (const auto self = weak.lock(); self && reply.length() > 0) {
            self->onChongZhiJiangLi(reply[1]);
        }
    });
}

// The award steps by amount; the first one ready to claim names the amount on offer.
void LobbyLogic::onChongZhiJiangLi(const Value& first) {
    payInitList = first;
    std::vector<Value> items;
    const Value list = first["items"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        items.push_back(list[i]);
    }
    std::stable_sort(items.begin(), items.end(), [](const Value& a, const Value& b) {
        return a["awardMoney"].toNumber().asInteger() < b["awardMoney"].toNumber().asInteger();
    });
    Value sorted = Value::table();
    for (const auto& item : items) {
        sorted.push(item);
    }
    payInitList["items"] = sorted;
    getPayNum = 0;
    for (const auto& item : items) {
        if (item["awardStatus"].toNumber() == Value(1)) {
            getPayNum = item["awardMoney"].toNumber().asInteger();
            dispatchLogicEvent("MSG_Socket_ChongZhiJiangLi", payInitList);
            return;
        }
    }
}

// The address carries the sign, which is never logged; the key leaves only as part of it.
void LobbyLogic::requestHTTPAchieve(const Value& pid, int target) {
    if (!gBaseLogic) {
        return;
    }
    const std::string id = pid.toText();
    const std::string sign = platform::crypto::md5Hex(id + app::ACHIEVE_KEY());
    const std::string url = qorFW::supplant(
        Value(app::URL)["GETACHIEVE"].toText(), {"sign", "pid", "gameid"},
        Value::record({{"sign", sign}, {"pid", id}, {"gameid", app::MAIN_GAME_ID}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak, target](const Value& reply) {
        const auto self = weak.lock();
        const Value list = reply["achieveList"];
        if (!self || list.isNil()) {
            return;
        }
        if (target == 1) {
            showPersonalAchieve(*self, list);
            return;
        }
        const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
        if (game && game->gamePage && gBaseLogic->currentGame == kAchieveGame) {
            game->callOperation("showAchieve", Value::record({{"list", list}, {"target", target}}));
        }
    });
}

}  // namespace moduleMarvessaLobby
