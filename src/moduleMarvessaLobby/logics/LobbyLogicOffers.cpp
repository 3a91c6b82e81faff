// The lobby logic's special offers: the newbie boxes already sold to the player, which leave the
// offer and turn the lobby's offer entry into the month card, and the double-value boxes.
#include "moduleMarvessaLobby/logics/LobbyLogic.h"

#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"

#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

constexpr std::string_view kMonthCardIcon = "images/DaTing/IconMonthCard.png";
constexpr std::string_view kMonthCardBuy = "images/MonthCard/bg_monthcard_buy.png";

// The token of the offer requests; the key never leaves this function but as its digest.
std::string offerToken(const std::string& uid) {
    return platform::crypto::md5Hex("uid=" + uid + "&key=" + app::OFFER_KEY());
}

void showMonthCardEntry(const LobbyLogic& lobby) {
    const auto view = lobby.lobbyScene ? lobby.lobbyScene->view : nullptr;
    if (!view) {
        return;
    }
    if (const auto icon = view->memberAs<platform::Sprite>("sptMonthCardIcon")) {
        icon->setTexture(kMonthCardIcon);
    }
    if (const auto button = view->memberAs<platform::ControlButton>("btnMonthCard")) {
        for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                                 platform::ControlState::Disabled}) {
            button->setBackgroundForState(platform::Scale9Sprite::create(kMonthCardIcon), state);
        }
    }
}

// The month-card popup turns from its newbie-box form to its month-card form, where it has
// those members.
void showMonthCardForm(const LobbyLogic& lobby) {
    const auto view = lobby.MonthCardLayer ? lobby.MonthCardLayer->view : nullptr;
    if (!view) {
        return;
    }
    if (const auto more = view->member("btnMoreInfo")) {
        more->setVisible(true);
    }
    if (const auto buy = view->member("btnBuy")) {
        buy->setTag(1);
    }
    const auto node = view->member("nodeBuy");
    const auto back =
        node ? std::dynamic_pointer_cast<platform::Sprite>(node->childByTag(-1)) : nullptr;
    if (back) {
        back->setTexture(kMonthCardBuy);
    }
}

}  // namespace

void LobbyLogic::reqSaledOnceData(bool afterPurchase) {
    if (!gBaseLogic) {
        return;
    }
    const std::string uid = accountId();
    const std::string url =
        qorFW::supplant(Value(app::URL)["SALED_ONCE"].toText(), {"uid", "gameid", "pn", "token"},
                        Value::record({{"uid", uid},
                                       {"gameid", app::MAIN_GAME_ID},
                                       {"pn", gBaseLogic->packageName},
                                       {"token", offerToken(uid)}}));
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak, afterPurchase](const Value& reply) {
        const auto self = weak.lock();
        if (!self) {
            return;
        }
        self->onSaledOnce(reply);
        if (!afterPurchase && !(gBaseLogic && gBaseLogic->bRegiLogin)) {
            self->judgeShowBindingAssistant(0);
        }
    });
}

void LobbyLogic::onSaledOnce(const Value& reply) {
    const Value ids = reply["boxid"];
    if (!ids.isTable() || ids.length() == 0) {
        return;
    }
    saledPromotionBoxids = ids;
    Value kept = Value::table();
    for (std::int64_t i = 1; i <= payItemPromotion.length(); ++i) {
        if (!containsId(ids, payItemPromotion[i]["boxid"])) {
            kept.push(payItemPromotion[i]);
        }
    }
    payItemPromotion = kept;
    auto& store = platform::Preferences::shared();
    store.setBoolean("bought" + accountId(), true);
    store.flush();
    showMonthCardEntry(*this);
    showMonthCardForm(*this);
    if (const auto shop =
            shopScene ? std::dynamic_pointer_cast<ShopSceneCtrller>(shopScene->ctrller) : nullptr) {
        shop->onHTTPPaymentData();
    }
}

void LobbyLogic::reqDoublechestData() {
    if (!gBaseLogic) {
        return;
    }
    const std::string uid = accountId();
    const Value form = Value::record({{"gameid", app::MAIN_GAME_ID},
                                      {"pn", gBaseLogic->packageName},
                                      {"uid", uid},
                                      {"token", offerToken(uid)}});
    const std::weak_ptr<LobbyLogic> weak = weak_from_this();
    qorFW::HTTPPostRequest(Value(app::URL)["DoubleChest"].toText(), form,
                           [weak](const Value& reply) {
                               const auto self = weak.lock();
                               if (!self || !reply.isTable()) {
                                   return;
                               }
                               const Value ids = reply["boxid"];
                               self->doubleChestids = ids.isTable() ? ids : Value::table();
                               if (self->doubleChestids.length() > 0) {
                                   self->sortBoxInfoByDouble();
                               }
                           });
}

void LobbyLogic::sortBoxInfoByDouble() {
    payItemListByDouble = Value::table();
}

void LobbyLogic::showDoubleBox() {
    if (payItemListByDouble.length() > 0) {
        showQuickPayMsgBox(
            Value::record({{"payStatus", 3}, {"type", 100}, {"boxInfo", payItemListByDouble[1]}}));
    }
}

}  // namespace moduleMarvessaLobby
