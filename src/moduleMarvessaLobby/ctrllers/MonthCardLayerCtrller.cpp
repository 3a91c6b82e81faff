#include "moduleMarvessaLobby/ctrllers/MonthCardLayerCtrller.h"

#include <memory>
#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/MonthCardLayer.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr int kNoticePopup = 1;
constexpr int kMessageFontSize = 28;

void showMessage(const std::string& text) {
    if (const auto lobby = lobbyLogic()) {
        lobby->showMonthCardPopup(Value::record(
            {{"popupType", kNoticePopup}, {"msg", text}, {"fontSize", kMessageFontSize}}));
    }
}

void logAction(const char* value) {
    if (gBaseLogic) {
        gBaseLogic->addLogEvent(2, "monthCardSceneAction", value);
    }
}

}  // namespace

MonthCardLayerCtrller::MonthCardLayerCtrller(std::string pageName, std::string moduleName,
                                             qor::Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)) {}

void MonthCardLayerCtrller::run() {
    addLogicEvent("MSG_Socket_pt_lc_get_zzyk_status_ack", [](BaseCtrller& self, const Value&) {
        static_cast<MonthCardLayerCtrller&>(self).onStatus();
    });
    addLogicEvent("MSG_Socket_pt_lc_get_zzyk_award_ack", [](BaseCtrller& self, const Value& e) {
        static_cast<MonthCardLayerCtrller&>(self).onAward(e["message"]);
    });
    addLogicEvent("MSG_get_bind_status", [](BaseCtrller& self, const Value& e) {
        static_cast<MonthCardLayerCtrller&>(self).onBindStatus(e["message"]);
    });
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_zzyk_status_req();
    }
}

std::shared_ptr<MonthCardLayer> MonthCardLayerCtrller::cardView() const {
    return std::dynamic_pointer_cast<MonthCardLayer>(view.lock());
}

void MonthCardLayerCtrller::askBindStatus() {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    gBaseLogic->blockUI();
    bSendBingReq = true;
    lobby->requestHttpBindingPhone();
}

std::string MonthCardLayerCtrller::awardMessage(const Value& reply) {
    switch (reply["ret_"].toNumber().asInteger(1)) {
        case 0:
            return "恭喜您成功领取" + reply["money_"].toText() + "游戏币!";
        case -1:
            return "对不起,您还未购买至尊月卡,赶快购买吧!惊喜多多哦!";
        case -2:
            return "对不起,您购买的至尊月卡已过期,希望您继续关注其他活动!";
        case -3:
            return "对不起,您已领取今天的奖励,明天继续吧!";
        default:
            return {};
    }
}

void MonthCardLayerCtrller::onStatus() {
    if (const auto card = cardView()) {
        card->initBaseInfo();
    }
}

void MonthCardLayerCtrller::onAward(const Value& reply) {
    const Value ret = reply["ret_"].toNumber();
    if (ret == Value(0)) {
        logAction("领取成功");
    } else if (ret == Value(-2)) {
        logAction("过期");
    }
    showMessage(awardMessage(reply));
    if (const auto lobby = lobbyLogic()) {
        lobby->pt_cl_get_zzyk_status_req();
    }
}

void MonthCardLayerCtrller::onBindStatus(const Value& reply) {
    if (!bSendBingReq) {
        return;
    }
    const Value ret = reply["ret"].toNumber();
    const auto lobby = lobbyLogic();
    if (!lobby) {
        return;
    }
    if (ret == Value(0)) {
        lobby->showBindingLayer({});
        if (gBaseLogic && gBaseLogic->sceneManager) {
            gBaseLogic->sceneManager->removePopUp(MonthCardLayer::kPageName);
        }
    } else if (ret == Value(1)) {
        lobby->pt_cl_get_zzyk_award_req();
    } else {
        showMessage(kBindFailure);
    }
}

}  // namespace moduleMarvessaLobby
