#include "moduleMarvessaLobby/ctrllers/NewAwardExchangeSceneExtraController.h"

#include <memory>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/PromotionCodeRules.h"
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {

using qor::Value;

namespace {

constexpr const char* kNotice = "提示";

// The endpoint's template with the account id as pid and the other values.
std::string address(const char* endpoint, std::vector<std::string> names = {},
                    Value values = Value::table()) {
    names.insert(names.begin(), "pid");
    values["pid"] = lobbySupport::accountId();
    return qorFW::supplant(Value(app::URL)[endpoint].toText(), names, values);
}

Value promotionSign() {
    return PromotionCodeRules::promotionSign(lobbySupport::accountId(), app::promotionKey());
}

bool succeeded(const Value& reply) {
    return reply["ret"].toNumber() == Value(0);
}

Value listOf(const Value& list) {
    return list.isTable() ? list : Value::table();
}

}  // namespace

void NewAwardExchangeSceneExtraController::exchangeAward(std::string_view code) {
    const auto lobby = lobbyLogic();
    if (!lobby || !gBaseLogic) {
        return;
    }
    const Value ticket = lobby->userData["ply_ticket_"];
    const std::string url = PromotionCodeRules::redeemAddress(
        lobbySupport::accountId(), ticket.isNil() ? std::string() : ticket.toText(),
        app::MAIN_GAME_ID, code, app::ACTIVATION_KEY());
    gBaseLogic->blockUI();
    gBaseLogic->HTTPGetdata(url, 0, [](const Value& reply) {
        if (gBaseLogic) {
            gBaseLogic->unblockUI();
        }
        if (reply.isTable() && reply["msg"].isSet()) {
            qorFW::qorMessageBox(reply["msg"].toText(), succeeded(reply) ? "兑换成功" : "兑换失败");
        }
    });
}

void NewAwardExchangeSceneExtraController::ifBinding() {
    request(address("IFBINDING"),
            [](NewAwardExchangeSceneExtraController&, NewAwardExchangeSceneExtra& view,
               const Value& reply) { view.onBindingChecked(reply); });
}

void NewAwardExchangeSceneExtraController::promotebinding(std::string_view code) {
    if (!gBaseLogic) {
        return;
    }
    const std::string url =
        address("PROMOTEBINDING", {"sign", "code"},
                Value::record({{"sign", promotionSign()}, {"code", std::string(code)}}));
    const std::weak_ptr<NewAwardExchangeSceneExtraController> weak =
        std::static_pointer_cast<NewAwardExchangeSceneExtraController>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak](const Value& reply) {
        if (!reply.isTable()) {
            qorFW::qorMessageBox(NewAwardExchangeSceneExtra::kBadPromotionCode, kNotice);
            return;
        }
        const auto self = weak.lock();
        if (const auto view = self ? self->shownView() : nullptr) {
            view->onBindingAnswer(reply);
        }
    });
}

void NewAwardExchangeSceneExtraController::getPromote() {
    request(address("GETPROMOTE", {"sign"}, Value::record({{"sign", promotionSign()}})),
            [](NewAwardExchangeSceneExtraController&, NewAwardExchangeSceneExtra& view,
               const Value& reply) { view.showOwnCode(reply); });
}

void NewAwardExchangeSceneExtraController::getPromotePartner() {
    request(address("GETPROMOTEPARTNER"), [](NewAwardExchangeSceneExtraController& self,
                                             NewAwardExchangeSceneExtra& view, const Value& reply) {
        self.partnerdata = listOf(reply["friends"]);
        const Value status = reply["status"];
        if (status.toNumber() == Value(0)) {
            self.canaward = true;
        }
        view.refreshPartner(status, reply["lwMoney"]);
    });
}

void NewAwardExchangeSceneExtraController::getPromoteRecord() {
    request(address("GETPROMOTERECORD"), [](NewAwardExchangeSceneExtraController& self,
                                            NewAwardExchangeSceneExtra& view, const Value& reply) {
        self.recorddata = listOf(reply["records"]);
        view.refreshRecord();
    });
}

void NewAwardExchangeSceneExtraController::getPromoteaward() {
    if (!gBaseLogic) {
        return;
    }
    const std::weak_ptr<NewAwardExchangeSceneExtraController> weak =
        std::static_pointer_cast<NewAwardExchangeSceneExtraController>(shared_from_this());
    gBaseLogic->HTTPGetdata(address("GETPROMOTEAWARD"), 0, [weak](const Value& reply) {
        if (!reply.isTable()) {
            return;
        }
        if (reply["msg"].isSet()) {
            qorFW::qorMessageBox(reply["msg"].toText(), kNotice);
        }
        const auto self = weak.lock();
        const auto view = self ? self->shownView() : nullptr;
        if (view && succeeded(reply)) {
            view->onAwardClaimed();
        }
    });
}

void NewAwardExchangeSceneExtraController::request(const std::string& url, ViewAction action) {
    if (!gBaseLogic) {
        return;
    }
    const std::weak_ptr<NewAwardExchangeSceneExtraController> weak =
        std::static_pointer_cast<NewAwardExchangeSceneExtraController>(shared_from_this());
    gBaseLogic->HTTPGetdata(url, 0, [weak, action](const Value& reply) {
        const auto self = weak.lock();
        const auto view = self ? self->shownView() : nullptr;
        if (view && reply.isTable()) {
            action(*self, *view, reply);
        }
    });
}

bool NewAwardExchangeSceneExtraController::stillShown() const {
    const auto lobby = lobbyLogic();
    return lobby && lobby->newAwardExchangeSceneExtra &&
           lobby->newAwardExchangeSceneExtra->ctrller.get() == this;
}

std::shared_ptr<NewAwardExchangeSceneExtra> NewAwardExchangeSceneExtraController::shownView()
    const {
    return stillShown() ? std::dynamic_pointer_cast<NewAwardExchangeSceneExtra>(view.lock())
                        : nullptr;
}

}  // namespace moduleMarvessaLobby
