// The lobby logic's online parameters: their request at the login, what a handled record
// changes, and the reports of the plugin-asset check.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include <memory>

#include "buildGlobals/StartupGlobals.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/OnlineParams.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

}  // namespace

void LobbyLogic::getFunctionStatus() {
    qorFW::echoInfo("LobbyLogic:getFunctionStatus");
    const auto plugins = pluginManager();
    if (!plugins || !gBaseLogic) {
        qorFW::echoError("LobbyLogic:getFunctionStatus without the plugin manager");
        return;
    }
    onlineParams_ = std::make_shared<OnlineParams>(plugins, gBaseLogic->packageName);
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    onlineParams_->getFunctionStatus(app::ONLINE_PARAM, [weak](const OnlineParamOutcome& outcome) {
        if (const auto self = weak.lock()) {
            self->takeOnlineParams(outcome);
        }
    });
    isGetOnlineParam = onlineParams_->isGetOnlineParam;
}

void LobbyLogic::onCheckGameModules(std::string_view report) {
    const Value event = OnlineParams::pluginAssetEvent(report, upgradingPluginModule);
    if (event.isTable()) {
        dispatchLogicEvent(event);
    }
}

void LobbyLogic::takeOnlineParams(const OnlineParamOutcome& outcome) {
    isGetOnlineParam = true;
    if (!outcome.mainPushGameID.isNil()) {
        getMainPushGameID = outcome.mainPushGameID;
    }
    if (outcome.payNarrowed && gBaseLogic) {
        OnlineParams::keepUserPayMid(gBaseLogic->LoadpayList());
        payItemNormalCounter = 0;
        payItemSMSCounter = 0;
        payItemNormal = Value::table();
        payItemSMS = Value::table();
        payItemListBySort = Value::table();
        filterPromotionItemByMid();
        filterMonthCardByMid();
        for (const int boxType : {0, 1, 3}) {
            filterShopItemByMid(boxType);
        }
    }
    if (outcome.emptyRooms) {
        roomsData = Value::table();
    }
    if (outcome.reviewCentre) {
        centerRoomGameId = 13;
    }
    if (gBaseLogic) {
        gBaseLogic->LoadpayList();
    }
    showLoadingScene(Value::record({{"loadType", 0}}));
}

}  // namespace moduleMarvessaLobby
