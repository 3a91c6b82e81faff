#include "moduleMarvessaLobby/ctrllers/NewSafeSceneCtrller.h"

#include <utility>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/SafeBoxRules.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using Handler = void (NewSafeSceneCtrller::*)(const Value&);

struct EventEntry {
    const char* name;
    Handler handler;
};

std::string textField(const Value& record, const char* field) {
    const Value value = record[field];
    return value.isNil() ? std::string() : value.toText();
}

}  // namespace

NewSafeSceneCtrller::NewSafeSceneCtrller(std::string pageName, std::string moduleName,
                                         Value initParam)
    : BaseCtrller(std::move(pageName), std::move(moduleName), std::move(initParam)),
      safeData(Value::record(
          {{"amount_", 0}, {"money_", 0}, {"isBindMobile_", 0}, {"history_", Value::table()}})) {}

std::shared_ptr<NewSafeScene> NewSafeSceneCtrller::safeView() const {
    return std::dynamic_pointer_cast<NewSafeScene>(view.lock());
}

void NewSafeSceneCtrller::run() {
    static const EventEntry kEvents[] = {
        {"MSG_SOCK_pt_lc_get_safe_data_ack", &NewSafeSceneCtrller::onGetSafeDataAck},
        {"MSG_SOCK_pt_lc_store_safe_amount_ack", &NewSafeSceneCtrller::onStoreSafeAmountAck},
        {"MSG_SOCK_pt_lc_remove_safe_amount_ack", &NewSafeSceneCtrller::onRemoveSafeAmountAck},
        {"MSG_SOCK_pt_lc_get_safe_history_ack", &NewSafeSceneCtrller::onGetHistoryAck},
        {"MSG_SOCK_pt_lc_modify_password_safe_ack", &NewSafeSceneCtrller::onModifyPwdAck},
        {"MSG_SOCK_pt_lc_set_password_safe_ack", &NewSafeSceneCtrller::onSetPwdAck}};
    for (const auto& entry : kEvents) {
        const Handler handler = entry.handler;
        addLogicEvent(entry.name, [handler](BaseCtrller& self, const Value& event) {
            (static_cast<NewSafeSceneCtrller&>(self).*handler)(event);
        });
    }
    BaseCtrller::run();
}

void NewSafeSceneCtrller::onGetSafeDataAck(const Value& event) {
    const Value message = event["message"];
    for (const char* field : {"amount_", "money_", "isBindMobile_"}) {
        safeData[field] = message[field];
    }
    if (const auto shown = safeView()) {
        shown->updateBaseView();
    }
}

void NewSafeSceneCtrller::onStoreSafeAmountAck(const Value& event) {
    if (const auto shown = safeView()) {
        shown->updateInLayer(event["message"]["ret_"]);
    }
}

void NewSafeSceneCtrller::onRemoveSafeAmountAck(const Value& event) {
    if (const auto shown = safeView()) {
        shown->updateOutLayer(event["message"]["ret_"]);
    }
}

void NewSafeSceneCtrller::onGetHistoryAck(const Value& event) {
    const Value history = event["message"]["history_"];
    safeData["history_"] = history.isTable() ? history : Value::table();
    if (const auto shown = safeView()) {
        shown->updateRecordLayer(event["message"]["ret_"]);
    }
}

void NewSafeSceneCtrller::onModifyPwdAck(const Value& event) {
    if (const auto shown = safeView()) {
        shown->updateModifyLayer(event["message"]["ret_"]);
    }
}

void NewSafeSceneCtrller::onSetPwdAck(const Value& event) {
    if (const auto shown = safeView()) {
        shown->endOperation(NewSafeScene::kBind);
        shown->showOperateProgress("onSetPwdAck",
                                   safebox::setPasswordCode(event["message"]["ret_"]));
    }
    if (const auto lobby = lobbyLogic()) {
        lobby->onSocketSafeDataReq();
    }
}

void NewSafeSceneCtrller::getbackPwd(const std::string& phone) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    const Value player = lobby->userData;
    const std::string pid = textField(player, "ply_guid_");
    const std::string ticket = textField(player, "ply_ticket_");
    const std::string sign = safebox::getbackSignature(pid, phone, ticket, app::SAFE_PWD_KEY());
    const std::string url = qorFW::supplant(
        Value(app::URL)["SAFTGETPWD"].toText(), {"pid", "phoneno", "ticket", "signMsg"},
        Value::record({{"pid", pid}, {"phoneno", phone}, {"ticket", ticket}, {"signMsg", sign}}));
    const std::weak_ptr<NewSafeSceneCtrller> weak =
        std::static_pointer_cast<NewSafeSceneCtrller>(shared_from_this());
    const std::weak_ptr<qorFW::BasePage> asking = lobby->newSafeScene;
    gBaseLogic->HTTPGetdata(url, 0, [weak, asking](const Value& reply) {
        const auto self = weak.lock();
        const auto lobbyNow = lobbyLogic();
        const auto page = asking.lock();
        if (!self || !lobbyNow || !page || lobbyNow->newSafeScene != page || reply.isNil()) {
            return;
        }
        self->onGetbackReply(reply);
    });
}

void NewSafeSceneCtrller::onGetbackReply(const Value& reply) {
    if (const auto shown = safeView()) {
        shown->endOperation(NewSafeScene::kGetPassword);
        shown->showOperateProgress("getbackPwd", safebox::getbackCode(reply["result"]));
    }
}

}  // namespace moduleMarvessaLobby
