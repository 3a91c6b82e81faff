// The recharge offer as the lobby logic opens it: the box it picks, its texts and its buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/logics/RechargeOffer.h"
#include "moduleMarvessaLobby/views/RechargePopup.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::RechargeOffer;
using moduleMarvessaLobby::RechargePopup;

// The coins go in twice, through box() and as hasMoneyInPackage, so both always give the same
// amount.
Value coinBox(int id, double price, std::int64_t coins) {
    Value b = box(id, price, coins, {kAlipayMid});
    b["hasMoneyInPackage"] = coins;
    return b;
}

// Listed dearest first, with two boxes of one price.
Value catalogue() {
    // The order matters: box 43 comes first and is the fallback, and box 42 stands before box 44
    // of the same price.
    return Value::array({coinBox(43, 30, 360000), coinBox(41, 6, 65000), coinBox(42, 10, 200000),
                         coinBox(44, 10, 150000)});
}

// A box must hold more than the need, not just as much. At 65000 box 41 is out; 42 and 44 both
// cost 10 and the earlier listed 42 wins. At 150000 box 44 only equals the need. From 360000 on no
// box is enough, so the first listed one, 43, is taken.
TEST(RechargeOfferRules, TheCheapestBoxAboveTheNeedElseTheFirstListed) {
    struct Case {
        double need;
        int boxId;
    } const cases[] = {{0, 41},      {64999, 41},  {65000, 42}, {150000, 42},
                       {200000, 43}, {360000, 43}, {1e9, 43}};
    const Value boxes = catalogue();
    for (const auto& c : cases) {
        EXPECT_EQ(Value(RechargeOffer::chooseBox(boxes, c.need)["boxid"]).toNumber(),
                  Value(c.boxId))
            << "need " << c.need;
    }
    // chooseBox must not sort the caller's list, as the fallback depends on which box is listed
    // first.
    EXPECT_EQ(Value(boxes[1]["boxid"]).toNumber(), Value(43)) << "the list keeps its order";
    // Without boxes the answer is nil, and the caller has to handle that.
    EXPECT_TRUE(RechargeOffer::chooseBox(Value::table(), 0).isNil());
}

TEST(RechargeOfferRules, ThePriceLineKeepsAFractionOfTenThousands) {
    // 65000 / 10000 is 6.5 and keeps its fraction; 360000 / 10000 is written 36, without a decimal
    // point.
    EXPECT_EQ(RechargeOffer::priceLine(coinBox(1, 6, 65000)), "6元=6.5万金币");
    EXPECT_EQ(RechargeOffer::priceLine(coinBox(2, 30, 360000)), "30元=36万金币");
}

// Sets the login flag directly instead of logging in, and gives the lobby the four boxes the offer
// picks from.
class RechargeOfferTest : public ShopTest {
  protected:
    RechargeOfferTest() {
        enterLobbyScene();
        lobby().userHasLogined = true;
        lobby().paymentItemList = catalogue();
    }

    // The frames let the popup come up before it is looked for. Null means that no offer opened,
    // which one test relies on.
    std::shared_ptr<RechargePopup> open(const Value& param) {
        lobby().showRechargePopup(param);
        frames(2);
        const auto page = popup(RechargePopup::kPageName);
        return page ? std::dynamic_pointer_cast<RechargePopup>(page->view) : nullptr;
    }

    // popupType 2 makes it the room case. Only minMoney differs between the tests that use this,
    // and it may be nil.
    static Value roomCase(Value minMoney) {
        Value p = nested({{"popupType", 2},
                          {"msg", "您还需要2万游戏币才能进入房间"},
                          {"needMoney", 15000},
                          {"gameId", 108}});
        p["minMoney"] = minMoney;
        return p;
    }

    static std::string title(const std::shared_ptr<RechargePopup>& view, const char* name) {
        const auto button = view->memberAs<platform::ControlButton>(name);
        return button ? button->titleForState(platform::ControlState::Normal) : "<none>";
    }
};

TEST_F(RechargeOfferTest, ShowsTheMessageAndThePriceOfTheChosenBox) {
    const auto view = open(nested({{"msg", "您的游戏币不足"}, {"needMoney", 1000}}));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->memberAs<platform::Label>("lbl_desc")->string(), "您的游戏币不足");
    // The need of 1000 is below the 65000 coins of box 41, the cheapest, so its price line is
    // shown.
    EXPECT_EQ(view->memberAs<platform::Label>("lbl_price")->string(), "6元=6.5万金币");
    EXPECT_FALSE(view->member("btnCancle")->isVisible()) << "not the room case";
}

TEST_F(RechargeOfferTest, NoBoxesGiveThePlainMessageBox) {
    lobby().paymentItemList = Value::table();
    // open() finds no offer page here, because without a box there is nothing to sell.
    EXPECT_FALSE(open(nested({{"msg", "您的游戏币不足"}})));
}

// A minMoney of up to 1000 turns the way out into the free coins button; 1001 does not, and
// neither does nil.
TEST_F(RechargeOfferTest, TheRoomCaseWayOutByTheCoinsHeld) {
    struct Case {
        Value minMoney;
        bool freeCoins;
    } const cases[] = {{Value(1000), true}, {Value(1001), false}, {Value(), false}};
    for (const auto& c : cases) {
        const auto view = open(roomCase(c.minMoney));
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->member("btnCancle")->isVisible());
        EXPECT_EQ(title(view, "btnCancle") == RechargePopup::kFreeCoinsTitle, c.freeCoins)
            << c.minMoney.toText();
        // With two buttons the confirm button sits 130 points to the right of 290, the place a
        // single button takes.
        EXPECT_DOUBLE_EQ(view->member("btnConfirm")->position().x, 290 + 130);
        view->onPressCancle();
        frames(2);
        EXPECT_FALSE(popup(RechargePopup::kPageName));
        EXPECT_EQ(popup("LobbyFreeCoinLayer") != nullptr, c.freeCoins) << c.minMoney.toText();
        // The first case leaves the free coins popup open. It has to go, or the next case, which
        // expects none, would find it.
        gBaseLogic->sceneManager->removePopUp("LobbyFreeCoinLayer");
        frames(2);
    }
}

TEST_F(RechargeOfferTest, TheRoomCaseInReviewShowsOnlyTheWayOut) {
    // With this flag on nothing may be offered for sale, so the confirm button is hidden and the
    // way out takes its place at 290.
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    const auto view = open(roomCase(Value(5000)));
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->member("btnConfirm")->isVisible());
    EXPECT_TRUE(view->member("btnCancle")->isVisible());
    EXPECT_DOUBLE_EQ(view->member("btnCancle")->position().x, 290);
}

TEST_F(RechargeOfferTest, AnotherKindKeepsThePlainFormAndTheWayOutOnlyCloses) {
    // 500 would give the free coins button in the room case, so this shows that popupType decides
    // before minMoney is looked at.
    Value param = roomCase(Value(500));
    param["popupType"] = 6;
    const auto view = open(param);
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->member("btnCancle")->isVisible());
    EXPECT_NE(title(view, "btnCancle"), RechargePopup::kFreeCoinsTitle);
    view->onPressCancle();
    frames(2);
    EXPECT_FALSE(popup(RechargePopup::kPageName));
    EXPECT_FALSE(popup("LobbyFreeCoinLayer"));
}

TEST_F(RechargeOfferTest, BuyingClosesTheOfferAndHandsTheBoxToTheChooser) {
    lobby().selfTips = nested({{"isTips", true}});
    // A need of 100000 passes over box 41 with its 65000 coins, so the box handed on is one of
    // those at 10.
    const auto view = open(nested({{"msg", "不足"}, {"needMoney", 100000}}));
    ASSERT_TRUE(view);
    bool removed = false;
    view->setCallback("callback",
                      [&removed](platform::Node*, platform::ControlEvents) { removed = true; });
    view->onPressConfirm();
    frames(2);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(popup(RechargePopup::kPageName));
    // The purchase clears isTips, which was set above so that the change can be seen.
    EXPECT_FALSE(Value(lobby().selfTips["isTips"]).isTrue());
    EXPECT_TRUE(popup("ChoosePayType"));
}

}  // namespace
}  // namespace lobby_tests
