/*
 * Drives the lobby's purchase logic from the player's choice to the plugin proxy, which records
 * the native calls it receives. A purchase goes through pay, which fills the order record in
 * lobby().chest at once; the native call follows after a delay, so the tests look before and after
 * moving clock_ forward by 0.6 seconds. Which way a purchase goes depends on shared state: the
 * distribution flags, the stored preferences, the SIM type on the proxy and the fields of the box.
 * Further tests cover how a box is chosen for a needed amount, for a prop or after an earlier
 * purchase, and how one toast replaces another.
 */
#include <gtest/gtest.h>

#include "lobby/ShopFixture.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using Ids = std::vector<std::int64_t>;

class Payment : public ShopTest {
  protected:
    // The setting lives in the shared Preferences object under a key that ends in the player's id,
    // so it is erased here: a value written by the road table could otherwise decide the
    // confirmation in a later test.
    Payment() {
        platform::Preferences::shared().erase(std::string("smspayconfirm") + kGuid);
        enterLobbyScene();
    }
    // Writes straight into the distribution table that the lobby consults. Nothing here restores
    // the old value, so a test that loops over cases has to set each flag it depends on again for
    // every case.
    void flag(std::string_view name, Value value) {
        gBaseLogic->KDPluginManager->distributions.set(name, std::move(value));
    }
    // The native calls that reached the proxy so far.
    std::vector<std::string> payCalls() {
        // Order and repeats are kept, so comparing the result with a one-element list also proves
        // that the payment was not handed over twice.
        std::vector<std::string> out;
        for (const auto& call : proxy_->calls()) {
            if (call.name == "pay" || call.name == "paySMS") {
                out.push_back(call.name);
            }
        }
        return out;
    }
    // A nil Value means that no ExchangeConfirmBox is open, so comparing with Value() is the check
    // that the player sees no box.
    Value assistantType() const {
        const auto page = popup("ExchangeConfirmBox");
        return page ? page->initParam["type"] : Value();
    }
};

// The road of one purchase: what reaches the plugin proxy and what the assistant box shows.
struct PayRoad {
    const char* name;
    const char* payType;
    // Given to the proxy as its SIM type; 0 stands for no card and turns an SMS purchase into a
    // "pay" call unless a carrier is forced.
    int sim;
    bool quickpay;
    // The forceusesimtyp flag. With 2 here, the purchase goes by SMS even though sim is 0.
    int forced;
    // Handed to the box builder; with 0 the box cannot go by SMS, whatever the SIM card and the
    // flags say.
    int havePhone;
    bool wpsms;
    bool confirmFlag;
    bool forceConfirm;
    // The player's stored answer: with confirmFlag set, "0" brings up the confirmation and "1"
    // skips it. forceConfirm asks even when this is "1".
    const char* setting;
    // Marks the box with isdanji, which makes the separate smspayconfirmdanji key count instead of
    // the setting above. That key is held at "0", so the confirmation appears although setting is
    // "1".
    bool danji;
    // An empty text means that no native call is expected.
    const char* call;      // at 0.5 s
    int assistantAtOnce;   // the assistant box's kind right away, 0 none
    int assistantAtDelay;  // its kind at 0.5 s, 0 none
};

TEST_F(Payment, EachPurchaseTakesItsRoad) {
    // The first row is the plain SMS purchase, and the others change one to three of its fields,
    // so a failing row points at the condition that broke. For example, confirmFlag alone gives no
    // call and a box of kind 13 after the delay; adding setting "1" brings back "paySMS" and no
    // box.
    const PayRoad roads[] = {
        {"sms channel", "SMS", 1, true, 0, 1, false, false, false, "0", false, "paySMS", 0, 0},
        {"in-app asked", "Normal", 1, true, 0, 1, false, false, false, "0", false, "pay", 0, 0},
        {"no sim card", "SMS", 0, true, 0, 1, false, false, false, "0", false, "pay", 0, 0},
        {"no quickpay", "SMS", 1, false, 0, 1, false, false, false, "0", false, "pay", 0, 0},
        {"box not by sms", "SMS", 1, true, 0, 0, false, false, false, "0", false, "pay", 0, 0},
        {"forced carrier", "SMS", 0, true, 2, 1, false, false, false, "0", false, "paySMS", 0, 0},
        {"wpsms paying box", "SMS", 1, true, 0, 1, true, false, false, "0", false, "paySMS", 7, 7},
        {"confirmation", "SMS", 1, true, 0, 1, false, true, false, "0", false, "", 0, 13},
        {"confirmation off", "SMS", 1, true, 0, 1, false, true, false, "1", false, "paySMS", 0, 0},
        {"forced confirmation", "SMS", 1, true, 0, 1, false, false, true, "1", false, "", 0, 13},
        {"danji key", "SMS", 1, true, 0, 1, false, true, false, "1", true, "", 0, 13},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        // The rows share one lobby and one proxy. Without clearing the calls and the popups, what
        // an earlier row left behind would be counted as the result of this one.
        proxy_->clear();
        gBaseLogic->sceneManager->forceRemovePopUps();
        proxy_->simType = road.sim;
        flag("quickpay", road.quickpay);
        flag("forceusesimtyp", road.forced);
        flag("wpsmspay", road.wpsms);
        flag("openSmsPayConfirm", road.confirmFlag);
        flag("forceOpenSmsPayConfirm", road.forceConfirm);
        platform::Preferences::shared().setText(std::string("smspayconfirm") + kGuid, road.setting);
        platform::Preferences::shared().setText("smspayconfirmdanji", "0");
        Value b = box(13, 2, 20000, {kSmsMid, kAlipayMid}, road.havePhone);
        if (road.danji) {
            b["isdanji"] = 1;
        }
        lobby().pay(b, road.payType, 3);
        // A 0 in the table becomes a nil Value here, because assistantType gives nil and not zero
        // when no box is open.
        EXPECT_EQ(assistantType(), road.assistantAtOnce ? Value(road.assistantAtOnce) : Value());
        EXPECT_TRUE(payCalls().empty());
        // Passes the 0.5 second delay with a little to spare. The empty list checked just before
        // shows that the hand-over really waits for it.
        clock_.advance(0.6);
        const std::string expected = road.call;
        // An empty text has to become an empty list; wrapped as it is, it would ask for one call
        // with an empty name.
        EXPECT_EQ(payCalls(), expected.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{expected});
        EXPECT_EQ(assistantType(), road.assistantAtDelay ? Value(road.assistantAtDelay) : Value());
    }
}

TEST_F(Payment, TheConfirmationPaysBySmsAndShowsThePayingBox) {
    proxy_->simType = 1;
    flag("forceOpenSmsPayConfirm", true);
    lobby().pay(box(7, 2, 20000, {kSmsMid}, 1), "SMS", 3);
    clock_.advance(0.6);
    const auto page = popup("ExchangeConfirmBox");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->initParam["boxInfo"]["boxid"], Value(7));
    ASSERT_TRUE(page->view->hasCallback("cancelCallback"));
    // Cancelling comes first, on the same page that is confirmed afterwards, so the empty call
    // list shows that cancelling alone pays nothing. The callbacks are called directly, and the
    // page pointer keeps the page alive in between.
    page->view->call("cancelCallback");
    EXPECT_TRUE(payCalls().empty());
    page->view->call("confirmCallback");
    // The clock is not moved after the confirmation: the SMS call goes out at once, and the box
    // now open is of kind 7, the paying box, in place of the confirmation.
    EXPECT_EQ(payCalls(), std::vector<std::string>{"paySMS"});
    EXPECT_EQ(assistantType(), Value(7));
}

TEST_F(Payment, TheOrderRecordCarriesTheBoxAndEachChannelsSerial) {
    Value b = box(13, 2, 20000, {kSmsMid, kAlipayMid}, 1);
    Value content = b["content"];
    // This relies on Value tables being shared handles: pushing into content changes the box b as
    // well, which is why valueContent later holds 3 under "51", the idx turned into a text key.
    content.push(nested({{"idx", 51}, {"num", 3}}));
    lobby().pay(b, "Normal", 0);
    const Value chest = lobby().chest;
    EXPECT_EQ(chest["boxId"], Value(13));
    EXPECT_EQ(chest["goodsName"], Value("箱13"));
    EXPECT_EQ(chest["saleMoney"], Value(2));
    EXPECT_EQ(chest["serialno"], Value("S13_30"));
    EXPECT_EQ(chest["isSmsQuickPay"], Value(1));
    // Each payment channel of the box adds a key made of "mid_" and the channel number, holding
    // that channel's serial. The record's own serialno equals the one under mid_30.
    EXPECT_EQ(chest["mid_30"], Value("S13_30"));
    EXPECT_EQ(chest["mid_11"], Value("S13_11"));
    EXPECT_EQ(chest["valueContent"]["0"], Value(20000));
    EXPECT_EQ(chest["valueContent"]["51"], Value(3));
    EXPECT_TRUE(chest["isdanji"].isNil());
    EXPECT_EQ(chest["havePhone"], Value(1));
    EXPECT_EQ(gBaseLogic->inPayBox, 1);

    // A box without channels, bought right after one with two, must leave no "mid_" key in the
    // record; leftovers from box 13 would offer serials that belong to another order.
    lobby().pay(box(14, 1, 10000, {}), "SMS", 3);
    for (const auto& [key, value] : lobby().chest.entries()) {
        // A reverse search limited to position 0 can match only at the start of the key, so this
        // is a prefix test.
        EXPECT_NE(key.toText().rfind("mid_", 0), 0u) << key.toText();
    }
}

// Both purchases start before either delay has run out, and the second one replaces lobby().chest.
// The delayed call therefore has to carry its own order and not read the shared field when it
// fires, or box 9 would be handed over twice. Box 8 is in doubleChestids and sets isshuangbeipay
// to 1; box 9 is not, and sets it back to 0.
TEST_F(Payment, TwoPurchasesInsideTheDelayEachHandOverTheirOwnOrder) {
    lobby().doubleChestids = Value::array({8});
    lobby().pay(box(8, 2, 20000, {kAlipayMid}), "", 3);
    EXPECT_EQ(gBaseLogic->isshuangbeipay, 1);
    lobby().pay(box(9, 6, 60000, {kAlipayMid}), "", 3);
    EXPECT_EQ(gBaseLogic->isshuangbeipay, 0);
    clock_.advance(0.6);
    const auto calls = proxy_->callsOf("pay");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].record["boxId"].toText(), "8");
    EXPECT_EQ(calls[1].record["boxId"].toText(), "9");
}

TEST_F(Payment, TheHandOverDoesNothingOnceTheLobbyLogicHasGone) {
    lobby().pay(box(8, 2, 20000, {kAlipayMid}), "", 3);
    // The global and the fixture each hold a pointer to the lobby, so both have to be released
    // before the delayed call finds it gone.
    gBaseLogic->lobbyLogic.reset();
    lobby_.reset();
    clock_.advance(0.6);
    EXPECT_TRUE(payCalls().empty());
    // Puts a new lobby in both places, so that neither pointer is null for whatever runs after the
    // test body.
    lobby_ = std::make_shared<LobbyLogic>();
    gBaseLogic->lobbyLogic = lobby_;
}

TEST_F(Payment, TheChooserReplacesAnOpenOneAndIsForgottenWhenRemoved) {
    const Value param = nested({{"boxData", box(1, 2, 20000, {kAlipayMid})}, {"payType", "SMS"}});
    lobby().choosePayType(param);
    const auto first = popup("ChoosePayType");
    ASSERT_TRUE(first);
    lobby().choosePayType(param);
    const auto second = popup("ChoosePayType");
    ASSERT_TRUE(second);
    // The comparison is sound because first still holds the old page: its address cannot be reused
    // for the new one.
    EXPECT_NE(first, second);
    EXPECT_EQ(lobby().choosePayTypeLayer, second);
    gBaseLogic->sceneManager->removePopUp("ChoosePayType");
    // The removal goes through the scene manager and not through the lobby, so the lobby's own
    // pointer has to be cleared as a consequence of the page closing.
    EXPECT_FALSE(lobby().choosePayTypeLayer);
}

// On iOS the chooser pays at once under a mask that never gives up; every road that reaches no
// native payment takes it down.
TEST_F(Payment, OnIosTheMaskComesDownOnEveryRoadWithoutANativePayment) {
    platform::Device::shared().setPlatformName(platform::Device::kIos);
    struct Road {
        const char* name;
        std::function<void()> arrange;
        Value box;
        bool maskStays;
    };
    Value danji = box(3, 2, 20000, {kAlipayMid});
    danji["isdanji"] = 1;
    // What a row arranges is not undone for the next one. The row that drops the plugin proxy must
    // stay last, since the manager would have no proxy in any row after it.
    const Road roads[] = {
        {"native payment", [] {}, box(1, 2, 20000, {kAlipayMid}), true},
        {"sms confirmation",
         [this] {
             proxy_->simType = 1;
             flag("forceOpenSmsPayConfirm", true);
         },
         box(2, 2, 20000, {kSmsMid}, 1), false},
        {"no channel, no substitute", [] {}, box(4, 2, 20000, {99}), false},
        {"offline game refused", [] {}, danji, false},
        {"no plugin proxy", [] { gBaseLogic->KDPluginManager->pluginProxy.reset(); },
         box(5, 2, 20000, {kAlipayMid}), false},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.name);
        road.arrange();
        lobby().choosePayType(nested({{"boxData", road.box}}));
        EXPECT_FALSE(popup("ChoosePayType"));
        EXPECT_TRUE(isBlocked());
        EXPECT_EQ(lobby().chest["isSmsQuickPay"], Value(3));
        clock_.advance(0.6);
        // After the delay, the mask is still up for the native payment, and in the other four rows
        // it has been taken down.
        EXPECT_EQ(isBlocked(), road.maskStays);
        // The native payment row leaves its mask up, so it is lifted by hand; otherwise the next
        // row would find the screen blocked even if its own purchase put up no mask.
        gBaseLogic->unblockUI();
        gBaseLogic->sceneManager->forceRemovePopUps();
    }
}

// Box 80 is found by notSmsPay in the month card list. Id 555 is in no list, and promotionPay does
// not find box 1, which is in the ordinary list and not among the promotions. The record still
// naming box 80 shows that neither miss started an order.
TEST_F(Payment, PaymentByIdSearchesItsListsAndPaysTheFirstMatch) {
    lobby().payItemPromotion = Value::array({box(2, 1, 0, {kAlipayMid})});
    lobby().paymentItemList = Value::array({box(1, 2, 20000, {kAlipayMid})});
    lobby().payItemListByMonthCard = Value::array({box(80, 30, 0, {kAlipayMid})});
    lobby().notSmsPay(80, 2);
    EXPECT_EQ(lobby().chest["boxId"], Value(80));
    EXPECT_EQ(lobby().chest["isSmsQuickPay"], Value(2));
    lobby().notSmsPay(555, 2);
    lobby().promotionPay(1, 3);
    EXPECT_EQ(lobby().chest["boxId"], Value(80));
    lobby().monthCardPay(80, 3);
    EXPECT_TRUE(isBlocked());
}

// With true as the second argument the answer is a box whose haveThirdPay is set, so box 21 wins
// although box 20 costs less. With false it is a pair counted from 1: whether a payment can be
// offered, and an amount. Without a SIM card the pair becomes false and 0. Prop 52 has no list, so
// no box opens for it.
TEST_F(Payment, PropPurchasesOfferTheCheapestBoxOrSayThereIsNone) {
    Value cheap = box(20, 1, 0, {kSmsMid}, 1);
    cheap["haveThirdPay"] = 0;
    Value inApp = box(21, 2, 0, {kAlipayMid});
    inApp["haveThirdPay"] = 1;
    lobby().payItemProp[84] = Value::array({cheap, inApp});
    EXPECT_EQ(lobby().getPayInfoForProp(84, true)["boxid"], Value(21));
    EXPECT_TRUE(lobby().getPayInfoForProp(1, true).isNil());
    proxy_->simPresent = true;
    const Value some = lobby().getPayInfoForProp(84, false);
    EXPECT_EQ(some[1], Value(true));
    EXPECT_EQ(some[2].asNumber(), 10000);
    proxy_->simPresent = false;
    const Value none = lobby().getPayInfoForProp(84, false);
    EXPECT_EQ(none[1], Value(false));
    EXPECT_EQ(none[2], Value(0));
    lobby().showQuickpayForProp(84);
    EXPECT_EQ(assistantType(), Value(11));
    EXPECT_EQ(popup("ExchangeConfirmBox")->initParam["boxData"]["boxid"], Value(20));
    gBaseLogic->sceneManager->forceRemovePopUps();
    lobby().showQuickpayForProp(52);
    EXPECT_FALSE(popup("ExchangeConfirmBox"));
}

// The results fit a search that starts at the first box and moves on only to a smaller one that
// still covers the need. For 50000, the list 100000, 60000, 20000 gives 60000. The list 20000,
// 100000, 60000 gives 20000, because nothing after the first box is smaller. The order of the list
// therefore matters.
TEST_F(Payment, TheQuickPayBoxIsTheSmallestEnoughOrTheFirstInAppOne) {
    struct Case {
        std::vector<std::int64_t> coins;
        std::int64_t need;
        std::int64_t chosen;
    };
    for (const auto& c :
         {Case{{100000, 60000, 20000}, 50000, 60000}, Case{{20000, 100000, 60000}, 50000, 20000},
          Case{{100000, 60000}, 200000, 100000}}) {
        Value list = Value::table();
        int id = 1;
        for (const auto coins : c.coins) {
            Value b = box(id++, 1, coins, {kAlipayMid});
            b["haveThirdPay"] = 1;
            b["hasMoneyInPackage"] = coins;
            list.push(b);
        }
        lobby().paymentItemList = list;
        EXPECT_EQ(lobby().getItemForQuickpay(c.need, true)["hasMoneyInPackage"], Value(c.chosen));
    }
}

// A need of 30000 is met by the 50000 box, and an exact match counts, since 10000 gives box 1. A
// need above the largest box still yields some box and not nil.
TEST_F(Payment, TheQuickPayBoxWithoutTheFlagComesFromTheCoinIndexes) {
    flag("quickpay", false);
    lobby().dealItemList(0, reply({box(1, 1, 10000, {kAlipayMid}), box(2, 5, 50000, {kAlipayMid}),
                                   box(3, 10, 100000, {kAlipayMid})}));
    EXPECT_EQ(lobby().getItemForQuickpay(30000, false)["boxid"], Value(2));
    EXPECT_EQ(lobby().getItemForQuickpay(10000, false)["boxid"], Value(1));
    EXPECT_FALSE(lobby().getItemForQuickpay(500000, false).isNil());
}

// Quick pay on: an SMS box is offered first; when none covers the need, the largest SMS box.
TEST_F(Payment, TheQuickPayBoxWithQuickPayPrefersSmsBoxesAndFallsBackToTheLargest) {
    lobby().dealItemList(0, reply({box(1, 1, 10000, {kAlipayMid}), box(2, 2, 20000, {kSmsMid}),
                                   box(3, 5, 50000, {kSmsMid})}));
    ASSERT_EQ(lobby().payItemSMSCounter, 2);
    // A need of 5000 would be covered by box 1 with its 10000 coins, yet box 2 is chosen, because
    // box 1 has no SMS channel. For 30000 box 2 is too small and box 3 is taken; for 900000
    // neither SMS box is enough, and box 3 is the larger.
    for (const auto& [need, chosen] : {std::pair{900000, 3}, {15000, 2}, {5000, 2}, {30000, 3}}) {
        EXPECT_EQ(lobby().getItemForQuickpay(need, false)["boxid"], Value(chosen)) << need;
    }
}

TEST_F(Payment, TheMatchedBoxFollowsTheLastBoughtOne) {
    lobby().dealItemList(0, reply({box(1, 1, 10000, {kAlipayMid}), box(2, 5, 50000, {kAlipayMid}),
                                   box(3, 10, 100000, {kAlipayMid})}));
    const Value offered = lobby().payItemListBySort[2];
    auto& store = platform::Preferences::shared();
    // A stored box leads to the next larger one: 1 gives 2 and 2 gives 3, while 3 has nothing
    // above it and stays. The 0 stands for a player without a stored purchase, so the key is
    // erased and not set to zero.
    for (const auto& [last, expected] : {std::pair{3, 3}, {2, 3}, {1, 2}, {0, 2}}) {
        SCOPED_TRACE(last);
        if (last == 0) {
            store.erase("lastPaySuccessBoxId");
        } else {
            store.setInteger("lastPaySuccessBoxId", last);
        }
        EXPECT_EQ(lobby().matchQuickPayBox(offered)["boxid"], Value(expected));
    }
    // A box that is not in the dealt list comes back unchanged.
    EXPECT_EQ(lobby().matchQuickPayBox(box(77, 1, 1, {}))["boxid"], Value(77));
}

TEST_F(Payment, ASecondToastReplacesTheFirstAndEachGoesAfterItsTime) {
    const auto view = gBaseLogic->sceneManager->currentPage->view;
    lobby().showTips("第一条");
    const auto first = view->member("QianDaoTips");
    ASSERT_TRUE(first);
    clock_.advance(1);
    lobby().showTips("第二条");
    const auto second = view->member("QianDaoTips");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(treeHasText(*second, "第二条"));
    // This takes the clock to 5.6 seconds after the first toast and 4.6 after the second, so the
    // second has run out. The first was detached as soon as its successor appeared.
    clock_.advance(4.6);
    EXPECT_FALSE(view->member("QianDaoTips"));
    EXPECT_EQ(second->parent(), nullptr);
}

}  // namespace
}  // namespace lobby_tests
