#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ShopScene.h"
#include "platform/storage/Preferences.h"
#include "platform/time/Clock.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;

constexpr std::int64_t kRichPlayer = 1000;

std::shared_ptr<LobbyLogic> lobby() {
    return lobbyLogic();
}

void unblock() {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
}

void block() {
    if (gBaseLogic) {
        gBaseLogic->blockUI();
    }
}

bool directSdkPay() {
    return gBaseLogic && gBaseLogic->KDPluginManager &&
           gBaseLogic->KDPluginManager->distributions.isTrue("directSDKPay");
}

}  // namespace

ShopSceneCtrller::ShopSceneCtrller(const std::string& pageName, const std::string& moduleName,
                                   const Value& initParam)
    : BaseCtrller(pageName, moduleName, initParam) {
    data["historylist"] = Value::table();
}

ShopSceneCtrller::~ShopSceneCtrller() {
    cancelHistoryFallback();
}

void ShopSceneCtrller::run() {
    if (const auto logic = lobby()) {
        if (logic->paymentItemList.isNil()) {
            logic->requestHTTPPaymentItems(0);
        } else if (logic->addPaymentItemList.isNil()) {
            logic->requestHTTPPaymentItems(3);
        } else {
            onHTTPPaymentData();
        }
    }
    registerEvents();
    BaseCtrller::run();
}

void ShopSceneCtrller::registerEvents() {
    addLogicEvent("MSG_HTTP_ShopData", [](BaseCtrller& self, const Value&) {
        static_cast<ShopSceneCtrller&>(self).onHTTPPaymentData();
    });
    addLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not",
                  [](BaseCtrller& self, const Value&) {
                      auto& shop = static_cast<ShopSceneCtrller&>(self);
                      const auto logic = lobby();
                      if (const auto view = shop.shopView(); view && logic) {
                          view->updateMoney(logic->userData["ply_lobby_data_"]["money_"]);
                      }
                      shop.onHTTPPaymentData();
                  });
    addLogicEvent("MSG_Socket_pt_lc_get_zzyk_status_ack", [](BaseCtrller& self, const Value&) {
        static_cast<ShopSceneCtrller&>(self).showBoxes();
    });
}

void ShopSceneCtrller::onHTTPPaymentData() {
    unblock();
    checkPayType();
    showBoxes();
}

void ShopSceneCtrller::checkPayType() {
    if (const auto logic = lobby()) {
        payitemslist = logic->paymentItemList;
        addPayitemslist = logic->addPaymentItemList;
    }
    lastBoxId = 0;
    requestOrders(&ShopSceneCtrller::onOrdersForMark);
}

void ShopSceneCtrller::onOrdersForMark(const Value& reply) {
    lastBoxId = 0;
    lastBoxId = ShopBoxList::lastBoughtCoinBox(reply["resultList"], payitemslist);
    if (lastBoxId != Value(0)) {
        showBoxes();
    }
}

ShopBoxList::Sources ShopSceneCtrller::sources() const {
    ShopBoxList::Sources s;
    s.coins = payitemslist;
    s.props = addPayitemslist;
    s.lastBoxId = lastBoxId;
    if (const auto logic = lobby()) {
        s.newbies = logic->payItemPromotion;
        s.monthCards = logic->payItemListByMonthCard;
        s.monthStatus = logic->monthCardStatus["currentStatus"];
        s.monthVisible = logic->monthCardStatus["bVisible"].isTrue();
        const std::string guid = logic->userData["ply_guid_"].toText();
        s.newbieBought = platform::Preferences::shared().getBoolean("bought" + guid, false);
    }
    return s;
}

void ShopSceneCtrller::showBoxes() {
    const auto view = shopView();
    if (!view) {
        return;
    }
    const ShopBoxList::Sources s = sources();
    if (ShopBoxList::isEmpty(s)) {
        view->showBoxRows({});
        return;
    }
    view->showBoxRows(ShopBoxList::rows(s));
}

// The address carries the session ticket: it is never logged.
void ShopSceneCtrller::requestOrders(OrderReply onReply) {
    const auto logic = lobby();
    if (!gBaseLogic || !logic) {
        return;
    }
    const std::string url =
        qorFW::supplant(Value(app::URL)["SHOP_HISTORY"].toText(), {"pid", "ticket", "packageName"},
                        Value::record({{"pid", logic->userData["ply_guid_"]},
                                       {"ticket", logic->userData["ply_ticket_"]},
                                       {"packageName", gBaseLogic->packageName}}));
    const std::weak_ptr<BaseCtrller> weak = weak_from_this();
    gBaseLogic->HTTPGetdata(url, 0, [weak, onReply](const Value& reply) {
        const auto self = std::static_pointer_cast<ShopSceneCtrller>(weak.lock());
        if (self && self->isOpenShop()) {
            (self.get()->*onReply)(reply);
        }
    });
}

void ShopSceneCtrller::requestHTTShopHistory() {
    block();
    cancelHistoryFallback();
    const std::weak_ptr<BaseCtrller> weak = weak_from_this();
    historyDataScheduler_ = platform::Scheduler::shared().scheduleOnce(
        [weak](double) {
            if (const auto self = std::static_pointer_cast<ShopSceneCtrller>(weak.lock())) {
                self->historyDataScheduler_ = 0;
                self->initHistoryData();
            }
        },
        kHistoryFallback);
    requestOrders(&ShopSceneCtrller::onOrdersForRecords);
}

void ShopSceneCtrller::onOrdersForRecords(const Value& reply) {
    cancelHistoryFallback();
    unblock();
    if (!reply.isTable()) {
        return;
    }
    const Value list = reply["resultList"];
    data["historylist"] = list.isTable() ? list : Value::table();
    if (const auto view = shopView()) {
        view->showRecordRows(data["historylist"]);
    }
}

void ShopSceneCtrller::initHistoryData() {
    unblock();
    data["historylist"] = Value::table();
    if (const auto view = shopView()) {
        view->showRecordRows(data["historylist"]);
    }
}

void ShopSceneCtrller::cancelHistoryFallback() {
    if (historyDataScheduler_ != 0) {
        platform::Scheduler::shared().cancel(historyDataScheduler_);
        historyDataScheduler_ = 0;
    }
}

void ShopSceneCtrller::selectShopTab() {
    checkPayType();
    const auto logic = lobby();
    if (!logic) {
        return;
    }
    if (payitemslist.isNil()) {
        block();
        logic->requestHTTPPaymentItems(0);
    } else if (addPayitemslist.isNil()) {
        block();
        logic->requestHTTPPaymentItems(3);
    } else {
        showBoxes();
    }
}

void ShopSceneCtrller::onPressBuy(const Value& box) {
    const double now = platform::Clock::current().monotonic();
    const auto logic = lobby();
    if (now == lastBuyAt_ || !logic || !gBaseLogic) {
        return;
    }
    lastBuyAt_ = now;
    const std::int64_t coins =
        Value(logic->userData["ply_lobby_data_"]["money_"]).toNumber().asInteger();
    gBaseLogic->addLogEvent(2, "shopSceneAction",
                            coins >= kRichPlayer ? "商城购买>1000" : "商城购买<1000");
    if (directSdkPay()) {
        logic->pay(box, "SMS", 3);
        return;
    }
    logic->choosePayType(Value::record({{"boxData", box}}));
}

std::shared_ptr<ShopScene> ShopSceneCtrller::shopView() const {
    return std::dynamic_pointer_cast<ShopScene>(view.lock());
}

bool ShopSceneCtrller::isOpenShop() const {
    const auto logic = lobby();
    return logic && logic->shopScene && logic->shopScene->ctrller.get() == this;
}

}  // namespace moduleMarvessaLobby
