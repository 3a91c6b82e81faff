#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "CoreFixture.h"
#include "app/gap.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/device/PluginProxy.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "support/HttpPeer.h"
#include "support/Pump.h"

namespace {

using moduleMarvessaLobby::LobbyLogic;
using qor::Value;
using Assistant = LobbyLogic::assistantType;

Value content(std::initializer_list<std::pair<int, int>> entries) {
    Value list = Value::table();
    for (const auto& [idx, num] : entries) {
        list.push(Value::record({{"idx", idx}, {"num", num}}));
    }
    return list;
}

Value box(const Value& boxid, const Value& given) {
    return Value::record({{"boxid", boxid}, {"boxname", "box"}, {"content", given}});
}

Value field(const Value& record, std::string_view key) {
    return record[key];
}

Value listOf(const Value& item) {
    Value list = Value::table();
    list.push(item);
    return list;
}

Value payResult(const Value& code, const Value& payInfo, std::string_view msg = "失败了") {
    return Value::record({{"PayResultCode", code}, {"msg", msg}, {"payInfo", payInfo}});
}

class PaymentResultTest : public core_tests::CoreFixture {
  protected:
    PaymentResultTest()
        : controller_(makeController()), lobby_(*moduleMarvessaLobby::lobbyLogic()) {
        showScenePage("LobbyScene");
        lobby_.userHasLogined = true;
        lobby_.userData["ply_guid_"] = 20001;
        Value items = Value::table();
        items.push(Value::record({{"index_", 0}, {"name_", "游戏币"}, {"num_", 100}}));
        items.push(Value::record({{"index_", 1}, {"name_", "喇叭"}, {"num_", 2}}));
        items.push(Value::record({{"index_", 5}, {"name_", "月卡"}, {"num_", 0}}));
        lobby_.userData["ply_items_"] = items;
        lobby_.paymentItemList = listOf(box(101, content({{0, 60000}, {1, 3}})));
        lobby_.addPaymentItemList = Value::table();
        lobby_.VIPItemList = listOf(box(301, content({{7, 30}})));
        lobby_.payItemPromotion = listOf(box(401, content({{0, 5000}})));
        lobby_.payItemListByMonthCard = listOf(box(501, content({{5, 30}})));
        app::URL = Value::table();
        app::URL["SALED_ONCE"] =
            saledOnce_.url("/sale?uid={uid}&gameid={gameid}&pn={pn}&token={token}");
        saledOnce_.reply("/sale", 200, R"({"boxid":[]})", "application/json");
    }
    ~PaymentResultTest() override { app::URL = Value(); }

    // The sold-once boxes were asked for after a purchase.
    bool askedForSoldOnceBoxes() {
        pump_.until([this] { return saledOnce_.requestCount() > 0; }, "the sold-once request", 2);
        return saledOnce_.requestCount() > 0;
    }

    // The parameters of the assistant box opened since the last call; nil when none opened.
    Value openedBox() {
        const auto page = lobby_.ExchangeConfirmBox;
        if (!page) {
            return {};
        }
        const Value params = page->initParam;
        controller_.sceneManager->removePopUp("ExchangeConfirmBox");
        lobby_.ExchangeConfirmBox.reset();
        frames();
        return params;
    }

    qorFW::BaseLogic& controller_;
    LobbyLogic& lobby_;
    testing_support::HttpPeer saledOnce_;
    testing_support::Pump pump_{clock_};
};

TEST_F(PaymentResultTest, ResultCodesAsATable) {
    struct Case {
        const char* name;
        Value result;
        // The box's type, or nothing when no box opens.
        std::optional<int> type;
        Value isOtherPay;
        Value boxid;
        Value showmsg;
    };
    const Value byBoxId = Value::record({{"boxId", 101}});
    const Case cases[] = {
        {"success, boxId as a number",
         payResult(0, byBoxId),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了60000游戏币，3个喇叭。"},
        {"success, boxid as a number",
         payResult(0, Value::record({{"boxid", 101}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了60000游戏币，3个喇叭。"},
        {"success, boxId as a text",
         payResult(0, Value::record({{"boxId", "101"}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了60000游戏币，3个喇叭。"},
        {"success, boxid as a text",
         payResult(0, Value::record({{"boxid", "101"}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了60000游戏币，3个喇叭。"},
        {"success, a VIP box",
         payResult(0, Value::record({{"boxId", 301}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了30天VIP。"},
        {"success, a month-card box",
         payResult(0, Value::record({{"boxId", 501}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了30天月卡。"},
        {"success, an unknown box",
         payResult(0, Value::record({{"boxId", 999}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了。"},
        {"success, no box id",
         payResult(0, Value::table()),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了。"},
        {"7: another way", payResult(7, byBoxId), Assistant::AssistantPayFail, true, 101, {}},
        {"8 with the shop closed", payResult(8, byBoxId), std::nullopt, {}, {}, {}},
        {"2: the message", payResult(2, byBoxId), Assistant::AssistantPayFail, false, 101,
         "失败了"},
        {"5: the box closes", payResult(5, byBoxId), std::nullopt, {}, {}, {}},
        {"3: nothing", payResult(3, byBoxId), std::nullopt, {}, {}, {}},
        {"6: submitted", payResult(6, byBoxId), Assistant::AssistantPayOK, {}, {}, {}},
        {"any other code", payResult(-9, byBoxId), Assistant::AssistantPayFail, false, 101,
         "失败了"},
        {"a code that is no number", payResult("x", byBoxId), Assistant::AssistantPayFail, false,
         101, "失败了"},
        {"offline, success",
         payResult(0, Value::record({{"isdanji", "1"}, {"desc", "10万金币"}})),
         Assistant::AssistantPayRet,
         {},
         {},
         "主人，您成功购买了10万金币。"},
        {"offline, failure",
         payResult(4, Value::record({{"isdanji", 1}, {"desc", "10万金币"}})),
         Assistant::AssistantPayFail,
         false,
         {},
         "主人，失败了"},
        {"offline, 5", payResult(5, Value::record({{"isdanji", 1}})), std::nullopt, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        controller_.inPayBox = 1;
        controller_.onPayResult(c.result);
        frames();
        // Code 8 pays the box again, which starts a new payment.
        const bool paysAgain = std::string_view(c.name) == "8 with the shop closed";
        EXPECT_EQ(controller_.inPayBox, paysAgain ? 1 : 0);
        const Value shown = openedBox();
        if (!c.type) {
            EXPECT_TRUE(shown.isNil());
            continue;
        }
        ASSERT_FALSE(shown.isNil());
        EXPECT_EQ(shown["type"], Value(*c.type));
        EXPECT_EQ(shown["isOtherPay"], c.isOtherPay);
        EXPECT_EQ(shown["boxid"], c.boxid);
        EXPECT_EQ(shown["showmsg"], c.showmsg);
    }
}

TEST_F(PaymentResultTest, CodeSixCarriesTheBoughtBoxAndTheOfflineSuccessItsOrder) {
    controller_.onPayResult(payResult(6, Value::record({{"boxid", 301}})));
    EXPECT_TRUE(field(openedBox(), "boxInfo").sameTable(lobby_.VIPItemList[1]));

    const Value order = Value::record({{"isdanji", 1}, {"desc", "d"}});
    controller_.onPayResult(payResult(0, order));
    EXPECT_TRUE(field(openedBox(), "payInfo").sameTable(order));
}

TEST_F(PaymentResultTest, TheLookUpStopsAtTheFirstBoxFound) {
    // A box whose content names no item of the player, and a later one of the same id.
    lobby_.paymentItemList = listOf(box(401, content({{99, 1}})));
    lobby_.payItemListByMonthCard = listOf(box(401, content({{5, 30}})));
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 401}})));
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了。");
    // The promotion list was never reached.
    pump_.run(1);
    EXPECT_EQ(saledOnce_.requestCount(), 0u);

    controller_.onPayResult(payResult(6, Value::record({{"boxId", 401}})));
    EXPECT_TRUE(field(openedBox(), "boxInfo").sameTable(lobby_.paymentItemList[1]));
}

TEST_F(PaymentResultTest, APromotionBoxAsksForTheOnceOnlyBoxes) {
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 401}})));
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了5000游戏币。");
    EXPECT_TRUE(askedForSoldOnceBoxes());
    // After a purchase the binding check does not follow.
    frames();
    EXPECT_FALSE(log_.contains("judgeShowBindingAssistant"));
}

TEST_F(PaymentResultTest, ADoubleBoxIsWordedDoubledOnce) {
    controller_.isshuangbeipay = 1;
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 101}})));
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了120000游戏币，6个喇叭。");
    EXPECT_EQ(controller_.isshuangbeipay, 0);
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 101}})));
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了60000游戏币，3个喇叭。");
}

TEST_F(PaymentResultTest, WithoutAnItemListTheContentIsEmpty) {
    lobby_.userData["ply_items_"] = Value();
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 101}})));
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了。");
}

TEST_F(PaymentResultTest, ASuccessStoresItsMarks) {
    auto& preferences = platform::Preferences::shared();
    preferences.setText("payday20001", "3");
    preferences.setInteger("paydayNeedMoney20001", 5000);
    lobby_.lastPaySuccess = true;
    controller_.onPayResult(payResult(0, Value::record({{"boxId", "101"}})));
    EXPECT_FALSE(lobby_.lastPaySuccess);
    EXPECT_EQ(preferences.getInteger("lastPaySuccessBoxId"), 101);
    EXPECT_EQ(preferences.getText("payday20001"), "0");
    EXPECT_EQ(preferences.getInteger("paydayNeedMoney20001", -1), 0);
    EXPECT_EQ(controller_.lastBoxId, Value(101));

    // Without the flag the stored box id stays.
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 301}})));
    EXPECT_EQ(preferences.getInteger("lastPaySuccessBoxId"), 101);
    EXPECT_EQ(controller_.lastBoxId, Value(301));
}

TEST_F(PaymentResultTest, TheLobbyHearsOfEveryResult) {
    Value codes = Value::table();
    lobby_.addLogicEvent(
        "MSG_change_chongzhi_btn",
        [codes](const Value& event) mutable { codes.push(event["message"]["code"]); },
        lobby_.handlerPool);
    controller_.onPayResult(payResult(3, Value::table()));
    controller_.onPayResult(payResult(0, Value::record({{"isdanji", 1}})));
    ASSERT_EQ(codes.length(), 2);
    EXPECT_EQ(codes[1], Value(3));
    EXPECT_EQ(codes[2], Value(0));
}

TEST_F(PaymentResultTest, FailuresStaySilentForARobotOrBeforeTheLobbyLogin) {
    controller_.is_robot = 1;
    controller_.onPayResult(payResult(7, Value::record({{"boxId", 101}})));
    EXPECT_TRUE(openedBox().isNil());
    controller_.is_robot = 0;
    lobby_.userHasLogined = false;
    controller_.onPayResult(payResult(7, Value::record({{"boxId", 101}})));
    EXPECT_TRUE(openedBox().isNil());
    // A success is shown all the same.
    controller_.onPayResult(payResult(0, Value::record({{"boxId", 101}})));
    EXPECT_FALSE(openedBox().isNil());
}

TEST_F(PaymentResultTest, CodeEightPaysAgainWithoutSmsUnlessTheShopIsOpen) {
    lobby_.showExchangeConfirmBox(Value::record({{"type", Assistant::AssistantPayOK}}));
    frames();
    ASSERT_TRUE(controller_.sceneManager->popUp("ExchangeConfirmBox"));
    controller_.onPayResult(payResult(8, Value::record({{"boxId", 101}})));
    frames();
    EXPECT_FALSE(controller_.sceneManager->popUp("ExchangeConfirmBox"));
    // The box is paid again, in-app.
    EXPECT_EQ(lobby_.chest["boxId"], Value(101));
    EXPECT_EQ(lobby_.chest["isSmsQuickPay"], Value(3));

    lobby_.chest = Value();
    controller_.onPayResult(payResult(8, Value::record({{"boxId", 999}})));
    EXPECT_TRUE(lobby_.chest.isNil());

    lobby_.showShopScene(Value::record({{"jumpMallType", 1}}));
    frames();
    ASSERT_TRUE(lobby_.shopScene && lobby_.shopScene->view);
    controller_.onPayResult(payResult(8, Value::record({{"boxId", 101}})));
    const Value shown = openedBox();
    EXPECT_EQ(shown["type"], Value(Assistant::AssistantPayFail));
    EXPECT_TRUE(shown["isOtherPay"].isTrue());
    EXPECT_EQ(shown["showmsg"].toText(), "主人，失败了");
    EXPECT_TRUE(lobby_.chest.isNil());
}

TEST_F(PaymentResultTest, TheDesktopGapDrivesTheResultsEndToEnd) {
    app::gap gap;
    gap.pay(platform::PluginProxy::toDictionary(Value::record({{"boxId", 101}})));
    clock_.advance(5.9);
    EXPECT_FALSE(lobby_.ExchangeConfirmBox);
    clock_.advance(0.2);
    EXPECT_EQ(openedBox()["showmsg"].toText(), "主人，您成功购买了60000游戏币，3个喇叭。");

    // An SMS payment on the desktop always ends in the box offering another way.
    gap.paySMS(platform::PluginProxy::toDictionary(Value::record({{"boxId", 101}})));
    clock_.advance(6.1);
    const Value shown = openedBox();
    EXPECT_EQ(shown["type"], Value(Assistant::AssistantPayFail));
    EXPECT_TRUE(shown["isOtherPay"].isTrue());
    EXPECT_EQ(shown["boxid"], Value(8319));
}

TEST_F(PaymentResultTest, ShareResultsTakeTheWaitMaskDown) {
    controller_.blockUI();
    ASSERT_TRUE(controller_.sceneManager->inBlockUI);
    controller_.onShareResult(Value::record({{"ShareResultCode", 1}}));
    EXPECT_FALSE(controller_.sceneManager->inBlockUI);
    // Without an open task popup nothing is asked; with one its list is asked again behind the
    // wait mask.
    controller_.onShareResult(Value::record({{"ShareResultCode", 0}}));
    EXPECT_FALSE(controller_.sceneManager->inBlockUI);
    lobby_.showTaskScene();
    frames();
    controller_.onShareResult(Value::record({{"ShareResultCode", 0}}));
    EXPECT_TRUE(controller_.sceneManager->inBlockUI);
}

}  // namespace
