// The recharge offer, the month card's claim form and the login reward drawn over the lobby and
// compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/DailyLoginReward.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/DisplayMetrics.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Shows offers and rewards for one fixed player over the lobby and compares them with stored
// pictures. The constructor opens the lobby first, then sets the player's data, the boxes on sale
// and a stored day count, which the popups opened afterwards can draw on. A test adds what its own
// popup needs, opens it, lets a second pass in settle() and checks that it is there before
// comparing. The last test has no popup and builds its own host view instead.
Value coinBox(int id, double price, std::int64_t coins) {
    return Value::record({{"boxid", id},
                          {"boxname", std::to_string(coins / 10000) + "万金币"},
                          {"price", price},
                          {"hasMoneyInPackage", coins}});
}

Value week() {
    Value days = Value::table();
    // One amount for each of the seven days below; the days count from 1, so day 3 takes
    // amounts[2], 6000.
    const int amounts[] = {2000, 4000, 6000, 8000, 10000, 15000, 20000};
    for (int i = 0; i < 7; ++i) {
        days.push(Value::record({{"login_days_", i + 1}, {"money_", amounts[i]}}));
    }
    return days;
}

class OffersSnapshotTest : public render_test::ScreenTest {
  protected:
    OffersSnapshotTest() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData = Value::record(
            {{"ply_guid_", "10086"},
             {"ply_nickname_", "快乐的小明"},
             {"ply_lobby_data_", Value::record({{"money_", 52000}})},
             {"ply_login_award2_", Value::record({{"today_", 3}, {"login_award_", week()}})},
             {"ply_vip_", Value::record({{"status_", 0}, {"login_award_", 0}})}});
        lobby().userHasLogined = true;
        lobby().paymentItemList = Value::array({coinBox(41, 6, 65000), coinBox(42, 30, 360000)});
        // The key starts with the player's ply_guid_ from above; another guid there needs another
        // key here.
        platform::Preferences::shared().setInteger("10086_days", 5);
    }
    // Ten frames of 0.1 s make one second, in small steps so that whatever moves is carried along
    // frame by frame.
    void settle() {
        for (int i = 0; i < 10; ++i) {
            clock_.frame(0.1);
        }
    }
    const platform::Image& screen() const { return renderer_->frame(); }
};

TEST_F(OffersSnapshotTest, TheRoomOfferWithItsWayOut) {
    lobby().showRechargePopup(Value::record({{"popupType", 2},
                                             {"msg", "您还需要2万游戏币才能进入房间"},
                                             {"needMoney", 15000},
                                             {"minMoney", 5000},
                                             {"gameId", 108}}));
    settle();
    ASSERT_TRUE(popup("RechargePopup"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("recharge_room_offer")));
}

TEST_F(OffersSnapshotTest, TheMonthCardClaimForm) {
    // Set before the layer opens, so that it is built from this status.
    lobby().monthCardStatus = Value::record({{"currentStatus", 0}, {"remainingDays", 12}});
    lobby().showMonthCardLayer(true);
    settle();
    ASSERT_TRUE(popup("MonthCardLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("month_card_claim")));
}

TEST_F(OffersSnapshotTest, TheLoginRewardOnDayThree) {
    lobby().showDengLuJiangLiLayer();
    settle();
    ASSERT_TRUE(popup("DengLuJiangLiLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("login_reward_day3")));
}

TEST_F(OffersSnapshotTest, TheQuickShopInALandscapeGame) {
    // The display is shared by the whole process, so the landscape setting would reach later tests
    // if it stayed.
    qorFW::display.Orientation = platform::Orientation::Landscape;
    gBaseLogic->finalBox = Value::record({{"boxid", 61},
                                          {"boxname", "超级礼包"},
                                          {"price", 30},
                                          {"hasMoneyInPackage", 450000},
                                          {"boxvalue", 40}});
    lobby().quickPay(Value(100000), Value(3));
    settle();
    // Put back before the assertion: a failed ASSERT leaves the test at once and would skip it.
    qorFW::display.Orientation.reset();
    ASSERT_TRUE(popup("MiniGameShopScene"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("quick_shop")));
}

// No page hosts the turntable: a view of the test does.
TEST_F(OffersSnapshotTest, TheIdleTurntable) {
    const auto host =
        std::make_shared<qorFW::BaseView>("TurntableHost", "moduleMarvessaLobby", Value());
    // The view gets an empty node as its root by hand, since no page builds one for it here; the
    // turntable needs a host that is part of the running scene.
    host->rootNode = platform::Node::create();
    // The high order draws the host over the lobby's other children.
    lobby().lobbyScene->view->rootNode->addChild(host->rootNode, 100);
    Value items = Value::table();
    // Six prizes of 1000 to 6000, each with its own number, so that a swapped field would show in
    // the picture.
    for (int k = 1; k <= 6; ++k) {
        items.push(Value::record({{"index_", 0}, {"num_", k * 1000}}));
    }
    const auto wheel = moduleMarvessaLobby::DailyLoginReward::create(
        host, {},
        Value::record(
            {{"pos", Value::record({{"x", 320}, {"y", 568}})},
             {"loginAwardData", Value::record({{"all_items_", items}, {"result_index_", 2}})}}));
    settle();
    ASSERT_TRUE(wheel->root());
    EXPECT_TRUE(Snapshot::matches(screen(), golden("turntable_idle")));
}

}  // namespace
