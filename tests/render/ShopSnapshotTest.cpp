// The coin shop, the pay-method chooser and the payment assistant box drawn over the lobby and
// compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ShopScene.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Makes one shop item. The mids 11 and 12 are the ones listed in payMidUse by the fixture, so
// every box can be matched with both payment entries. A nil boxvalue leaves the field out of the
// record altogether, which differs from storing a zero.
Value box(int id, const char* name, double price, std::int64_t coins, Value boxvalue,
          const char* desc) {
    Value b = Value::record(
        {{"boxid", id},
         {"boxname", name},
         {"price", price},
         {"hasMoneyInPackage", coins},
         {"desc", desc},
         {"payidList", Value::array({11, 12})},
         {"pmList", Value::array({Value::record({{"mid", 11}}), Value::record({{"mid", 12}})})}});
    if (!boxvalue.isNil()) {
        b["boxvalue"] = boxvalue;
    }
    return b;
}

// Fills the lobby with fixed shop data, so that no server reply is needed to open the shop or the
// boxes around it. The base constructor has already started the lobby logic when this one uses it.
class ShopSnapshotTest : public render_test::ScreenTest {
  protected:
    ShopSnapshotTest() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData =
            Value::record({{"ply_nickname_", "快乐的小明"},
                           {"ply_guid_", "10086"},
                           {"ply_lobby_data_", Value::record({{"money_", 1234567}})}});
        // The three coin boxes cover an item without a boxvalue and items with 40 and 20. Box 42
        // is also the one openShop() names as the last bought.
        lobby().paymentItemList =
            Value::array({box(41, "6万金币", 6, 60000, {}, "6元购得60000金币"),
                          box(42, "36万金币", 30, 360000, 40, "30元购得360000金币"),
                          box(43, "20万金币", 10, 200000, 20, "10元购得200000金币")});
        lobby().addPaymentItemList = Value::array({box(51, "喇叭x10", 3, 0, {}, "10个喇叭")});
        lobby().payItemPromotion =
            Value::array({box(11, "新手礼包", 1, 20000, {}, "1元得2万金币和喇叭")});
        lobby().payItemListByMonthCard = Value::array({box(21, "至尊月卡", 30, 300000, {}, "")});
        lobby().monthCardStatus = Value::record({{"currentStatus", -1}, {"bVisible", true}});
        // The key ends in the ply_guid_ set above, 10086, so change the two together.
        platform::Preferences::shared().setBoolean("bought10086", false);
        // These mids must stay equal to those in box(); the chooser test relies on both being
        // found.
        gBaseLogic->payMidUse = Value::array(
            {Value::record({{"mid", 11}, {"payTyp", "Normal"}, {"imgPrev", "IAPAlipay"}}),
             Value::record({{"mid", 12}, {"payTyp", "Normal"}, {"imgPrev", "IAPWeiXin"}})});
    }

    // Returns nullptr when the popup does not open, so callers assert on the result before using
    // the view.
    std::shared_ptr<moduleMarvessaLobby::ShopScene> openShop() {
        lobby().showShopScene(Value::record({{"jumpMallType", 1}}));
        if (!waitForPopup("ShopScene")) {
            return nullptr;
        }
        const auto page = popup("ShopScene");
        const auto owner =
            std::dynamic_pointer_cast<moduleMarvessaLobby::ShopSceneCtrller>(page->ctrller);
        // The order list named the 36万 box last.
        owner->lastBoxId = 42;
        // The popup is already built when lastBoxId is set, so the boxes are shown again for the
        // new value to count, and two frames draw them.
        owner->showBoxes();
        frames(2);
        return std::dynamic_pointer_cast<moduleMarvessaLobby::ShopScene>(page->view);
    }
};

TEST_F(ShopSnapshotTest, TheShopTabWithEachRowKind) {
    ASSERT_TRUE(openShop());
    EXPECT_TRUE(Snapshot::matches(screen(), golden("shop_boxes")));
}

TEST_F(ShopSnapshotTest, TheRecordTabWithASuccessAndAFailure) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    view->clickMenu(moduleMarvessaLobby::ShopScene::Tab::Record);
    // The tab switch gets two seconds before the rows are handed straight to the view, without an
    // order list from a server.
    clock_.advance(2.0);
    // The rows differ in status, 0 and 1, and their ids come from two lists: 42 from
    // paymentItemList and 51 from addPaymentItemList.
    view->showRecordRows(Value::array({Value::record({{"boxId", 42},
                                                      {"order", "201612310001"},
                                                      {"timeStr", "2016-12-31 10:20:30"},
                                                      {"desc", "36万金币"},
                                                      {"status", 0}}),
                                       Value::record({{"boxId", 51},
                                                      {"order", "201612300002"},
                                                      {"timeStr", "2016-12-30 08:00:00"},
                                                      {"desc", "喇叭x10"},
                                                      {"status", 1}})}));
    frames(2);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("shop_records")));
}

TEST_F(ShopSnapshotTest, TheChooserWithTwoSlots) {
    // The box goes directly to the chooser, so the shop itself is not opened. Its two mids give
    // the two slots.
    lobby().choosePayType(Value::record({{"boxData", lobby().paymentItemList[1]}}));
    ASSERT_TRUE(waitForPopup("ChoosePayType"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("choose_pay_type")));
}

TEST_F(ShopSnapshotTest, TheSmsConfirmationAndTheSuccessBox) {
    lobby().showExchangeConfirmBox(Value::record(
        {{"type", 13},
         {"boxInfo",
          Value::record({{"boxname", "6万金币"}, {"price", 6}, {"desc", "60000金币"}})}}));
    ASSERT_TRUE(waitForPopup("ExchangeConfirmBox"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("assistant_sms_confirm")));
    // Both boxes use the page name ExchangeConfirmBox, so the wait below only shows that one of
    // them is open. It is the stored picture that tells the success box, type 10 with ret 0, from
    // the confirmation of type 13.
    lobby().showExchangeConfirmBox(
        Value::record({{"type", 10}, {"ret", 0}, {"showmsg", "主人，您成功购买了6万金币。"}}));
    ASSERT_TRUE(waitForPopup("ExchangeConfirmBox"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("assistant_success")));
}

}  // namespace
