#pragma once

#include <string>

#include "moduleMarvessaLobby/logics/ShopBoxList.h"
#include "platform/core/Value.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseCtrller.h"

namespace moduleMarvessaLobby {

class ShopScene;

// The coin shop's controller: copies the catalogue lists, asks for the player's orders to find
// the coin box bought last, fills the record tab and starts a purchase.
class ShopSceneCtrller : public qorFW::BaseCtrller {
  public:
    // Without an order-list reply by then, the record tab shows its empty state.
    static constexpr double kHistoryFallback = 1.5;

    ShopSceneCtrller(const std::string& pageName, const std::string& moduleName,
                     const qor::Value& initParam);
    ~ShopSceneCtrller() override;

    void run() override;
    // Takes the wait mask down, copies the lists again and rebuilds the box table.
    void onHTTPPaymentData();
    // Copies the coin and prop lists and asks the order list for the last-bought mark.
    void checkPayType();
    // Rebuilds the box table from the copied lists.
    void showBoxes();
    // The record tab's request, with its fallback.
    void requestHTTShopHistory();
    // The fallback: the record table in its empty state.
    void initHistoryData();
    // The buy button of a box row; a second press in the same frame does nothing.
    void onPressBuy(const qor::Value& box);
    // The shop tab: the lists copied, then the catalogue asked for or the table rebuilt.
    void selectShopTab();
    void cancelHistoryFallback();

    qor::Value payitemslist;
    qor::Value addPayitemslist;
    qor::Value lastBoxId = 0;
    qor::Value data = qor::Value::table();

  private:
    using OrderReply = void (ShopSceneCtrller::*)(const qor::Value& reply);

    void registerEvents();
    void requestOrders(OrderReply onReply);
    void onOrdersForMark(const qor::Value& reply);
    void onOrdersForRecords(const qor::Value& reply);
    ShopBoxList::Sources sources() const;
    std::shared_ptr<ShopScene> shopView() const;
    // True while the lobby logic keeps this page as its open shop.
    bool isOpenShop() const;

    platform::Scheduler::TimerId historyDataScheduler_ = 0;
    double lastBuyAt_ = -1;
};

}  // namespace moduleMarvessaLobby
