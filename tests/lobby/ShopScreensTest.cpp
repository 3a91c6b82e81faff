// The coin shop, the pay-method chooser and the payment assistant box as the lobby logic opens
// them, against the shop's web services on an HttpPeer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/ctrllers/ShopSceneCtrller.h"
#include "moduleMarvessaLobby/views/ChoosePayType.h"
#include "moduleMarvessaLobby/views/ExchangeConfirmBox.h"
#include "moduleMarvessaLobby/views/ShopItemRow.h"
#include "moduleMarvessaLobby/views/ShopScene.h"
#include "platform/core/Crypto.h"
#include "platform/device/Device.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LayoutOwner.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/PngHeader.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::ChoosePayType;
using moduleMarvessaLobby::ExchangeConfirmBox;
using moduleMarvessaLobby::ShopScene;
using moduleMarvessaLobby::ShopSceneCtrller;
using Ids = std::vector<std::int64_t>;

// Gives null both when no node has that name and when the node is of another type, so callers that
// dereference the result at once rely on the layout having it.
template <class T>
std::shared_ptr<T> namedAs(const std::shared_ptr<platform::Node>& root, std::string_view name) {
    return std::dynamic_pointer_cast<T>(platform::Node::findByName(root, name));
}

// A missing node or one that is not a label yields a marker text, so a comparison fails with a
// readable message instead of dereferencing null.
std::string labelText(const std::shared_ptr<platform::Node>& node) {
    const auto label = std::dynamic_pointer_cast<platform::Label>(node);
    return label ? label->string() : "<no label>";
}

// Puts the lobby scene up with one or two boxes in each of the four catalogue lists, so that a
// test can open the shop without fetching a catalogue. The ids tell the lists apart: 11 is the
// newbie box, 21 the month card, 41 and 42 are coin boxes and 51 is a prop.
class ShopScreens : public ShopTest {
  protected:
    ShopScreens() {
        enterLobbyScene();
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 123456}});
        lobby().paymentItemList = Value::array(
            {box(41, 6, 60000, {kSmsMid, kAlipayMid}), box(42, 30, 360000, {kAlipayMid})});
        lobby().addPaymentItemList = Value::array({box(51, 3, 0, {kAlipayMid})});
        lobby().payItemPromotion = Value::array({box(11, 1, 20000, {kAlipayMid})});
        lobby().payItemListByMonthCard = Value::array({box(21, 30, 300000, {kAlipayMid})});
        lobby().monthCardStatus = nested({{"currentStatus", -1}, {"bVisible", true}});
        // Adds the fields derived from the raw boxes. The loop variable is a copy of the Value,
        // but it refers to the same table, so the writes reach the lobby's lists. Box 41 gets
        // payidList {30, 11} and hasMoneyInPackage 60000; box 51 has no content and gets {11} and
        // 0.
        for (auto list : {lobby().paymentItemList, lobby().addPaymentItemList}) {
            for (std::int64_t i = 1; i <= list.length(); ++i) {
                Value mids = Value::table();
                for (std::int64_t j = 1; j <= list[i]["pmList"].length(); ++j) {
                    mids.push(list[i]["pmList"][j]["mid"]);
                }
                list[i]["payidList"] = mids;
                const Value content = list[i]["content"];
                list[i]["hasMoneyInPackage"] =
                    content.length() > 0 ? Value(content[1]["num"]) : Value(0);
            }
        }
        platform::Preferences::shared().setBoolean(std::string("bought") + kGuid, false);
        // Added to the record that the ShopTest constructor has already assigned; set any earlier,
        // it would be overwritten there.
        app::URL["EXCHANGE_ITEM"] = http_.url(
            "/web/vou/goods/charge?pn={pn}&gameid={gameid}&gid={gid}&uid={uid}&ticket={ticket}");
    }

    void orders(const std::string& body) {
        http_.reply("/pay/vou/order/list", 200, body, "application/json");
    }

    // Opens the shop through the lobby, as the game does, and lets two frames pass before looking
    // for the popup. Returns null when no shop is up, hence the ASSERT_TRUE after most calls.
    std::shared_ptr<ShopScene> openShop() {
        lobby().showShopScene(nested({{"jumpMallType", 1}}));
        frames(2);
        const auto page = popup("ShopScene");
        return page ? std::dynamic_pointer_cast<ShopScene>(page->view) : nullptr;
    }

    // The box ids in row order, so that a whole list can be compared in one expectation.
    static Ids rowIds(const ShopScene& view) {
        Ids ids;
        for (const auto& row : view.boxRows()) {
            ids.push_back(row["boxid"].toNumber().asInteger());
        }
        return ids;
    }

    // The index counts from 0, unlike the Value lists, which count from 1: cell 2 is the third
    // row. The view holds its table weakly, so a table that is gone gives null.
    static std::shared_ptr<platform::Node> cell(const ShopScene& view, std::size_t index) {
        const auto table = std::dynamic_pointer_cast<platform::TableView>(view.tableView.lock());
        return table ? table->cellAtIndex(index) : nullptr;
    }

    std::shared_ptr<ShopSceneCtrller> shopCtrller() const {
        const auto page = popup("ShopScene");
        return page ? std::dynamic_pointer_cast<ShopSceneCtrller>(page->ctrller) : nullptr;
    }

    // Counts what the platform proxy has recorded under that name; tests call proxy_->clear()
    // first to leave out calls made while opening.
    std::size_t calls(std::string_view name) {
        std::size_t count = 0;
        for (const auto& call : proxy_->calls()) {
            count += call.name == name ? 1 : 0;
        }
        return count;
    }
};

// The order reply is held back so that both states can be seen: first the list in catalogue order,
// then the rebuilt one. The orders name 51, 21, 42 and 41. The first two are a prop and a month
// card, so 42 is the first coin box among them and moves ahead of 41, while the other rows keep
// their places.
TEST_F(ShopScreens, TheListIsBuiltThenRebuiltWithTheLastBoughtCoinBoxFirst) {
    http_.route("/pay/vou/order/list", [](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = R"({"resultList":[{"boxId":51},{"boxId":21},{"boxId":42},{"boxId":41}]})";
        reply.contentType = "application/json";
        reply.hold = true;
        return reply;
    });
    const auto view = openShop();
    ASSERT_TRUE(view);
    // Newbie box, month card, coin boxes, then props: the order of the kinds, not of the lists as
    // the fixture fills them.
    EXPECT_EQ(rowIds(*view), (Ids{11, 21, 41, 42, 51}));
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the order list"));
    http_.release();
    ASSERT_TRUE(waitFor([&] { return rowIds(*view) == Ids{11, 21, 42, 41, 51}; }, "the mark"));
    // The mark is written into the lobby's own entry for box 42, which keeps its old position 2 in
    // oldSeq although it is now shown before box 41.
    EXPECT_EQ(lobby().paymentItemList[2]["shopBoxType"], Value(3));
    EXPECT_EQ(lobby().paymentItemList[2]["oldSeq"], Value(2));
    const auto again = cell(*view, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(namedAs<platform::Sprite>(again, "spt_btn")->pictureName(),
              "images/ShangCheng/shop_item_buy_again.png");
    const auto buy = namedAs<platform::ControlButton>(again, "btn_buy");
    EXPECT_EQ(buy->backgroundForState(platform::ControlState::Normal)->pictureName(),
              "images/TongYong/tongyong_btn_sq_red.png");
    EXPECT_EQ(labelText(platform::Node::findByName(again, "lblDesc")), "30万金币");
    // Box 42 costs 30 and holds 360000 coins. The text splits them into 30W, at 10000 coins for
    // each yuan, and the 6W that come on top.
    EXPECT_EQ(namedAs<platform::LabelBMFont>(again, "lblPrize")->string(), "30W+6W");
    EXPECT_EQ(labelText(platform::Node::findByName(again, "lblBuyPrize")), "￥30");
    // The next coin row is a plain buy again, although it showed the mark's row before.
    const auto plain = cell(*view, 3);
    EXPECT_EQ(namedAs<platform::Sprite>(plain, "spt_btn")->pictureName(),
              "images/ShangCheng/shop_item_buy.png");
    // Cells 0, 1 and 4 are boxes 11, 21 and 51. Each kind shows its own group of nodes within the
    // same row layout.
    EXPECT_FALSE(platform::Node::findByName(cell(*view, 0), "spt_icon")->isVisible());
    EXPECT_TRUE(platform::Node::findByName(cell(*view, 0), "nd_newbie")->isVisible());
    EXPECT_TRUE(platform::Node::findByName(cell(*view, 1), "nodeMonthCard")->isVisible());
    EXPECT_TRUE(platform::Node::findByName(cell(*view, 4), "nodeProps")->isVisible());
    EXPECT_EQ(labelText(platform::Node::findByName(cell(*view, 4), "lblPropsPrize")), "￥3");
}

TEST_F(ShopScreens, CoinsShowInTenThousandsAtOpeningAndInWAfterADataChange) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    const auto gold = view->memberAs<platform::Label>("lbl_goldNumbers");
    EXPECT_EQ(gold->string(), LobbyLogic::GetMoneyShortString(123456, 1).toText());
    // Changing the data alone is not what the test checks: the label is compared after the event
    // that announces the change.
    lobby().userData["ply_lobby_data_"]["money_"] = 2345678;
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", Value::table());
    EXPECT_EQ(gold->string(), LobbyLogic::GetMoneyShortString(2345678).toText());
    // Shows that the two formats differ for this amount; without it, the check above would also
    // pass if the label still used the opening format.
    EXPECT_NE(gold->string(), LobbyLogic::GetMoneyShortString(2345678, 1).toText());
}

// Two games get a 621 wide background and any other, here moduleDdz, gets 640. The popup is
// removed after each pass so that the next one opens a new view under the new currentGame.
TEST_F(ShopScreens, TheBackgroundNarrowsOverTheTwoSlotMiniGames) {
    for (const char* game : {"moduleMiniWRFruit", "moduleMiniWaterMargin", "moduleDdz"}) {
        gBaseLogic->currentGame = game;
        const auto view = openShop();
        ASSERT_TRUE(view);
        const double width = view->member("spt_bg")->contentSize().width;
        EXPECT_EQ(width, std::string(game) == "moduleDdz" ? 640 : 621) << game;
        gBaseLogic->sceneManager->removePopUp("ShopScene");
    }
}

// The constructor's month card box 21 stays in its list on purpose: it alone must not keep the
// empty label hidden, and no table is put into the layer.
TEST_F(ShopScreens, WithoutCoinPropOrNewbieBoxesTheEmptyLabelShowsDespiteMonthCards) {
    lobby().paymentItemList = Value::table();
    lobby().addPaymentItemList = Value::table();
    lobby().payItemPromotion = Value::table();
    const auto view = openShop();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->member("lbl_no_shop")->isVisible());
    EXPECT_TRUE(view->member("layer")->children().empty());
}

TEST_F(ShopScreens, TheRecordTabShowsItsEmptyStateAtOneAndAHalfSecondsThenTheLateList) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    // Opening the shop asks for the order list too. These frames come before the route is
    // replaced, so that the opening request can go out while the default reply still applies and
    // the held one is the tab's.
    frames(3);
    http_.route("/pay/vou/order/list", [](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = R"({"resultList":[{"boxId":42,"order":"A100","timeStr":"2026-12-01 10:00",)"
                     R"("desc":"30元金币","status":0},{"boxId":7,"order":"A101","status":2}]})";
        reply.contentType = "application/json";
        reply.hold = true;
        return reply;
    });
    view->clickMenu(ShopScene::Tab::Record);
    const double start = clock_.now();
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held request", 1.0));
    // Subtracts the time already spent waiting for the request, so the check falls 1.4 s after the
    // click. If the wait took 0.3 s, this runs for 1.1 s.
    pump_.run(1.4 - (clock_.now() - start));
    EXPECT_FALSE(view->member("lbl_no_content")->isVisible());
    // Moves from 1.4 s to 1.6 s, across the 1.5 s at which the empty state appears.
    pump_.run(0.2);
    EXPECT_TRUE(view->member("lbl_no_content")->isVisible());
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
    pump_.run(2.0 - (clock_.now() - start));
    // Released at about 2 s, when the empty label is already up, so the late list has to hide it
    // again.
    http_.release();
    ASSERT_TRUE(waitFor([&] { return view->recordRows().length() == 2; }, "the late list"));
    EXPECT_FALSE(view->member("lbl_no_content")->isVisible());
    frames(1);
    const auto row = cell(*view, 0);
    ASSERT_TRUE(row);
    EXPECT_TRUE(treeHasText(*row, "订单号：A100"));
    EXPECT_TRUE(treeHasText(*row, "2026-12-01 10:00"));
    EXPECT_TRUE(treeHasText(*row, "描述：30元金币"));
    // Status 0 reads as success and status 2 as failure. The second record also has no time or
    // description, and must still get its row.
    EXPECT_TRUE(treeHasText(*row, "成功"));
    EXPECT_TRUE(treeHasText(*cell(*view, 1), "失败"));
}

// Three record requests in turn: a good one that fills one row, an HTML answer that must leave
// that row alone, and one that is answered only after the shop has closed.
TEST_F(ShopScreens, ARecordReplyAfterClosingOrNotJsonChangesNothing) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    frames(3);
    orders(R"({"resultList":[{"boxId":42,"order":"A100","status":0}]})");
    view->clickMenu(ShopScene::Tab::Record);
    ASSERT_TRUE(waitFor([&] { return view->recordRows().length() == 1; }, "the list"));
    http_.reply("/pay/vou/order/list", 200, "<html>busy</html>", "text/html");
    // Taken before the click because opening the shop and the first tab press have already made
    // requests; the count to wait for is relative to it.
    const std::size_t asked = requestsFor("/pay/vou/order/list");
    view->clickMenu(ShopScene::Tab::Record);
    ASSERT_TRUE(answered("/pay/vou/order/list", asked + 1));
    // Three seconds is twice the delay of the empty label, so a timer that wrongly showed it would
    // have fired by now.
    pump_.run(3);
    EXPECT_EQ(view->recordRows().length(), 1);
    EXPECT_FALSE(view->member("lbl_no_content")->isVisible());

    http_.silent("/pay/vou/order/list");
    view->clickMenu(ShopScene::Tab::Record);
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held list"));
    // Closing must also clear lobby().shopScene while the request is still pending.
    gBaseLogic->sceneManager->removePopUp("ShopScene");
    EXPECT_FALSE(lobby().shopScene);
    http_.release();
    // One request more than the HTML one: the held request counts as answered although its view is
    // gone, and handling it must not bring the popup back.
    ASSERT_TRUE(answered("/pay/vou/order/list", asked + 2));
    pump_.run(3);
    EXPECT_FALSE(popup("ShopScene"));
}

TEST_F(ShopScreens, TwoBuyPressesInOneFrameOpenOneChooserOfTheSupportedSlots) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    const Value coinBox = lobby().paymentItemList[1];
    // Mid 99 is in no channel table of the fixture. The chooser has to leave it out, and it also
    // shortens the box's own payidList from three entries to two.
    coinBox["payidList"] = Value::array({kSmsMid, 99, kAlipayMid});
    proxy_->clear();
    shopCtrller()->onPressBuy(coinBox);
    const auto first = popup("ChoosePayType");
    // No frame runs between the two presses, so the second must be ignored and the popup stay the
    // same object.
    shopCtrller()->onPressBuy(coinBox);
    EXPECT_EQ(popup("ChoosePayType"), first);
    ASSERT_TRUE(first);
    const auto chooser = std::dynamic_pointer_cast<ChoosePayType>(first->view);
    EXPECT_EQ(chooser->slots(), (Ids{kSmsMid, kAlipayMid}));
    EXPECT_EQ(coinBox["payidList"].length(), 2);
    EXPECT_TRUE(chooser->member("nd_pay_type_2")->isVisible());
    EXPECT_FALSE(chooser->member("nd_pay_type_3")->isVisible());
    // Once 99 is dropped, the slots close up: the second button belongs to mid 11, and its tag is
    // what tells the press handler which channel was chosen.
    EXPECT_EQ(chooser->member("btnBuyType_2")->tag(), kAlipayMid);
    EXPECT_EQ(chooser->memberAs<platform::Sprite>("sptPayType_2")->pictureName(),
              "images/ChoosePayType/ChoosePayType_11.png");
    frames(1);
    // The next frame's press counts again.
    shopCtrller()->onPressBuy(coinBox);
    EXPECT_NE(popup("ChoosePayType"), first);
}

TEST_F(ShopScreens, AStoreSlotRemembersTheChannelAndPaysOnceWithTheDate) {
    const auto view = openShop();
    const Value coinBox = lobby().paymentItemList[1];
    lobby().choosePayType(nested({{"boxData", coinBox}}));
    const auto page = popup("ChoosePayType");
    ASSERT_TRUE(page);
    // Button and chooser are both held by shared pointers here, because the first press closes the
    // popup and the second press still has to reach live objects.
    const auto button = page->view->member("btnBuyType_2");
    proxy_->clear();
    const auto chooser = std::dynamic_pointer_cast<ChoosePayType>(page->view);
    chooser->onPressBuyType(button.get());
    chooser->onPressBuyType(button.get());
    EXPECT_FALSE(popup("ChoosePayType"));
    auto& store = platform::Preferences::shared();
    EXPECT_EQ(store.getInteger("UserPayMid"), kAlipayMid);
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPType, "IAPAlipay");
    EXPECT_EQ(store.getText(std::string("payday") + kGuid), "01/01/26");
    // The sum stored is the 60000 coins of box 41, not its price of 6.
    EXPECT_EQ(store.getInteger(std::string("paydayNeedMoney") + kGuid), 60000);
    EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer());
    // The clock moves on before counting, so that a delayed pay call from either press has had its
    // time. Two presses must still give one call.
    clock_.advance(0.6);
    EXPECT_EQ(calls("pay"), 1u);
}

// The chosen slot is the in-app mid 11, but the parameters ask for SMS. The mid is still
// remembered as 11, yet the blocking layer seen in the in-app test above does not come up. Box 51
// holds no coins, so no pay day is stored; the key is erased first so that an earlier value cannot
// stand in its place.
TEST_F(ShopScreens, TheParamsSmsPayTypeWinsAndAPropWritesNoPayday) {
    auto& store = platform::Preferences::shared();
    store.erase(std::string("payday") + kGuid);
    lobby().selfTips = nested({{"isTips", true}});
    const Value prop = lobby().addPaymentItemList[1];
    lobby().choosePayType(nested({{"boxData", prop}, {"payType", "SMS"}}));
    const auto page = popup("ChoosePayType");
    ASSERT_TRUE(page);
    std::dynamic_pointer_cast<ChoosePayType>(page->view)
        ->onPressBuyType(page->view->member("btnBuyType_1").get());
    EXPECT_EQ(store.getInteger("UserPayMid"), kAlipayMid);
    EXPECT_EQ(gBaseLogic->KDPluginManager->IAPType, "IAPAlipay");
    EXPECT_EQ(store.getText(std::string("payday") + kGuid), "");
    EXPECT_FALSE(lobby().selfTips["isTips"].isTrue());
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
}

// Cancelling must leave nothing behind that makes the shop ignore later presses. Only the first
// callback, the one that pays, is set; closing the box does not need it.
TEST_F(ShopScreens, AfterACancelledSmsConfirmationTheNextBuyGoesThrough) {
    const auto view = openShop();
    ASSERT_TRUE(view);
    lobby().showExchangeConfirmBox(nested({{"type", 13}, {"boxInfo", lobby().paymentItemList[1]}}),
                                   {[] {}, {}, {}});
    const auto confirmation = popup("ExchangeConfirmBox");
    ASSERT_TRUE(confirmation);
    confirmation->view->call("onPressClose");
    frames(2);
    EXPECT_FALSE(popup("ExchangeConfirmBox"));
    shopCtrller()->onPressBuy(lobby().paymentItemList[1]);
    EXPECT_TRUE(popup("ChoosePayType"));
}

TEST_F(ShopScreens, ABoxPictureLandingAfterItsRowShowsAnotherBoxIsDropped) {
    const std::string png = testing_support::pngHeader(100, 100);
    http_.route("/img/41.png", [png](const testing_support::HttpPeerRequest&) {
        testing_support::HttpPeerReply reply;
        reply.body = png;
        reply.contentType = "image/png";
        reply.hold = true;
        return reply;
    });
    // A new manager holds no stored picture, so the row has to request it and the peer can keep
    // the answer back.
    const auto pictures = std::make_shared<qorFW::ResourceManager>();
    const auto before = std::exchange(qor::resourceManager, pictures);
    lobby().paymentItemList[1]["icon"] = http_.url("/img/41.png");
    lobby().paymentItemList[2]["icon"] = "";
    const auto view = openShop();
    ASSERT_TRUE(view);
    // Cell 2 is the first coin row, box 41, after the newbie box and the month card; the assertion
    // on its boxid guards that.
    const auto shown = std::dynamic_pointer_cast<platform::TableViewCell>(cell(*view, 2));
    const auto owner = view->rowOwnerOf(shown.get());
    ASSERT_TRUE(owner);
    ASSERT_EQ(owner->box()["boxid"], Value(41));
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the picture request"));
    // The row is reused for a box without a picture before the picture lands.
    owner->show(lobby().paymentItemList[2]);
    http_.release();
    ASSERT_TRUE(answered("/img/41.png"));
    // Gives the picture time to be stored and, if the row did not check which box it shows now, to
    // replace the icon wrongly.
    pump_.run(2);
    const auto icon = [&] { return owner->memberAs<platform::Sprite>("spt_icon")->pictureName(); };
    EXPECT_EQ(icon(), "images/ShangCheng/shop_item_icon.png");
    // Shown again for its own box, the stored picture comes at once.
    owner->show(lobby().paymentItemList[1]);
    // No frame or request comes between show and this check, so the picture can only come from the
    // manager: it was dropped for the row but still kept.
    EXPECT_NE(icon(), "images/ShangCheng/shop_item_icon.png");
    qor::resourceManager = before;
}

class AssistantBox : public ShopScreens {
  protected:
    // Opens the box through the lobby with the given parameters and returns its view, or null when
    // no popup came up. The callbacks are handed on in the order that the lobby's struct declares
    // them, and may all be empty.
    std::shared_ptr<ExchangeConfirmBox> open(const Value& param,
                                             LobbyLogic::ExchangeConfirmCallbacks callbacks = {}) {
        lobby().showExchangeConfirmBox(param, std::move(callbacks));
        const auto page = popup("ExchangeConfirmBox");
        return page ? std::dynamic_pointer_cast<ExchangeConfirmBox>(page->view) : nullptr;
    }
    static std::string content(const ExchangeConfirmBox& box) {
        return labelText(box.member("lbl_content"));
    }
};

TEST_F(AssistantBox, AFailureOfferingAnotherWayRetitlesTheButtonAndOnlyCloses) {
    const auto box = open(nested({{"type", 9}, {"isOtherPay", true}}));
    ASSERT_TRUE(box);
    const auto button = box->memberAs<platform::ControlButton>("btn_resultBottom");
    // Titles belong to a control state, so a button retitled for Normal alone would show its old
    // text while pressed or disabled.
    for (const auto state : {platform::ControlState::Normal, platform::ControlState::Pressed,
                             platform::ControlState::Disabled}) {
        EXPECT_EQ(button->titleForState(state), "更换方式");
    }
    EXPECT_FALSE(box->member("nd_message")->isVisible());
    EXPECT_TRUE(box->member("nd_kefu")->isVisible());
    // Wider than the label on one line: left-aligned.
    const auto label = box->memberAs<platform::Label>("lbl_content");
    EXPECT_EQ(label->horizontalAlignment(), platform::TextHAlignment::Left);
    box->call("onPressResult");
    // The box closes with a short delay, so the clock moves on before the popup and the lobby's
    // own reference are checked.
    clock_.advance(0.2);
    EXPECT_FALSE(popup("ExchangeConfirmBox"));
    EXPECT_FALSE(lobby().ExchangeConfirmBox);

    // The counterpart: a message that fits on one line is centred, and without the offer of
    // another way the button keeps its usual title.
    const auto shortBox = open(nested({{"type", 9}, {"isOtherPay", false}, {"showmsg", "失败"}}));
    EXPECT_EQ(shortBox->memberAs<platform::Label>("lbl_content")->horizontalAlignment(),
              platform::TextHAlignment::Center);
    EXPECT_EQ(shortBox->memberAs<platform::ControlButton>("btn_resultBottom")
                  ->titleForState(platform::ControlState::Normal),
              "确定");
}

// The flag decides only whether the ng_confirmbtn node is visible. The text and the single payment
// are the same in both passes, and the counter starts at 0 in each.
TEST_F(AssistantBox, TheSmsConfirmationPaysOnceAndStays) {
    for (const bool forced : {false, true}) {
        gBaseLogic->KDPluginManager->distributions.set("forceOpenSmsPayConfirm", forced);
        int paid = 0;
        const auto box =
            open(nested({{"type", 13},
                         {"boxInfo",
                          nested({{"boxname", "6万金币"}, {"price", 6}, {"desc", "60000金币"}})}}),
                 {[&paid] { ++paid; }, {}, {}});
        ASSERT_TRUE(box);
        EXPECT_EQ(box->member("ng_confirmbtn")->isVisible(), forced);
        EXPECT_EQ(content(*box),
                  "您正在请求购买6万金币,价格6元,购买成功后可获得60000金币,取消不扣费。");
        // The second press must not pay again, and the box stays open after paying instead of
        // closing itself.
        box->call("onPressResult");
        box->call("onPressResult");
        EXPECT_EQ(paid, 1);
        EXPECT_TRUE(popup("ExchangeConfirmBox"));
    }
}

// The tick is stored per account, under the prefix followed by the guid, as the texts 1 and 0. It
// still toggles on screen when no account is known, but then nothing may be written.
TEST_F(AssistantBox, TheTickStoresOneThenZeroAndNothingWithoutAnAccount) {
    auto& store = platform::Preferences::shared();
    const std::string key = std::string("smspayconfirm") + kGuid;
    store.erase(key);
    const auto box = open(nested({{"type", 13}}));
    ASSERT_TRUE(box);
    box->call("onPressCloseConfirm");
    EXPECT_TRUE(box->member("spt_Ok")->isVisible());
    EXPECT_EQ(store.getText(key), "1");
    box->call("onPressCloseConfirm");
    EXPECT_FALSE(box->member("spt_Ok")->isVisible());
    EXPECT_EQ(store.getText(key), "0");
    gBaseLogic->ply_guid_.clear();
    box->call("onPressCloseConfirm");
    EXPECT_TRUE(box->member("spt_Ok")->isVisible());
    // With an empty guid the key would be the bare prefix. Getting back the default "none" shows
    // that no such key was written.
    EXPECT_EQ(store.getText("smspayconfirm", "none"), "none");
}

TEST_F(AssistantBox, TheWaitingBoxCheersAndLoopsItsAnimation) {
    const auto box = open(nested({{"type", 7}}));
    ASSERT_TRUE(box);
    const std::string line = content(*box);
    // Any of the three lines is accepted, since the test does not control which one the box picks.
    EXPECT_TRUE(line == "主人真大方，主人万岁万岁万万岁！" || line == "逛街购物神马的最喜欢了！" ||
                line == "主人刷卡的样子最帅了，超爱主人，么么...")
        << line;
    EXPECT_FALSE(box->member("nd_message")->isVisible());
    EXPECT_FALSE(box->member("nd_result")->isVisible());
    EXPECT_TRUE(platform::Node::findByName(box->member("nd_progressPos"), "loading_bar_ani"));
}

TEST_F(AssistantBox, TheCustomerServiceGroupAndItsDial) {
    struct Case {
        const char* what;
        bool ios;
        bool checkApple;
        int sim;
        std::string servicePhone;
        std::string dialled;
    };
    // Each row changes one condition for the dial. The number is called with a SIM on Android
    // outside the checkapple flag, and the default number takes over when the lobby has none. The
    // last three rows must not dial, though a number is set.
    const std::vector<Case> cases = {
        {"carrier SIM", false, false, 2, "95555", "95555"},
        {"no announced number", false, false, 1, "", app::DEFAULT_SERVICEPHONE},
        {"no SIM", false, false, 0, "95555", ""},
        {"review flag", false, true, 1, "95555", ""},
        {"iOS", true, false, 1, "95555", ""},
    };
    for (const auto& c : cases) {
        platform::Device::shared().setPlatformName(c.ios ? platform::Device::kIos
                                                         : platform::Device::kAndroid);
        gBaseLogic->KDPluginManager->distributions.set("checkapple", c.checkApple);
        proxy_->simType = c.sim;
        gBaseLogic->servicePhone = c.servicePhone;
        // Drops the previous case's calls; otherwise an earlier dial would be found in a case that
        // must not make one.
        proxy_->clear();
        const auto box = open(nested({{"type", 8}}));
        ASSERT_TRUE(box);
        // Only iOS hides the group. With no SIM or under the checkapple flag it stays visible, and
        // the press simply does nothing.
        EXPECT_EQ(box->member("nd_kefu")->isVisible(), !c.ios) << c.what;
        box->call("onPressKefu");
        std::string dialled;
        for (const auto& call : proxy_->calls()) {
            if (call.name == "callPhone") {
                // The question mark keeps a call without a number apart from no call at all, which
                // leaves the text empty.
                dialled = call.arguments.empty() ? "?" : call.arguments[0];
            }
        }
        EXPECT_EQ(dialled, c.dialled) << c.what;
    }
}

// Adds the cell of the goods list from which an exchange is started: a stock label showing 5 and
// an exchange button. The player holds 20 of item 56, the vouchers, enough for the goods at 10.
class Exchange : public AssistantBox {
  protected:
    Exchange() {
        lobby().userData["ply_items_"] = Value::array({nested({{"index_", 56}, {"num_", 20}})});
        cell_ = std::make_shared<qorFW::LayoutOwner>();
        count_ = platform::Label::create("5");
        button_ = std::make_shared<platform::ControlButton>();
        cell_->setMember("lbl_surplusNum", count_);
        cell_->setMember("btn_exchange", button_);
    }

    // Opens the question for goods 9. The cell goes in as the third callback field, and through it
    // the box updates the stock and the button once the reply is in.
    std::shared_ptr<ExchangeConfirmBox> ask() {
        const Value goods = nested({{"id", 9}, {"name", "10元话费"}, {"vou", 10}});
        return open(nested({{"type", 2}, {"data", goods}}), {{}, {}, cell_});
    }

    void answer(int status, const std::string& body) {
        http_.reply("/web/vou/goods/charge", status, body, "application/json");
    }

    std::shared_ptr<qorFW::LayoutOwner> cell_;
    std::shared_ptr<platform::Label> count_;
    std::shared_ptr<platform::ControlButton> button_;
};

TEST_F(Exchange, TheRequestIsSignedOverTheRawValuesAndNeverLogged) {
    answer(200, R"({"ret":0,"msg":"兑换成功","left":3})");
    const auto box = ask();
    ASSERT_TRUE(box);
    EXPECT_EQ(content(*box), "是否确认兑换10元话费？");
    box->call("onPressConfirm");
    EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer());
    ASSERT_TRUE(waitFor([&] { return content(*box) == "兑换成功"; }, "the reply"));
    const auto requests = http_.requests();
    ASSERT_EQ(requests.size(), 1u);
    // Built here independently of the box: the MD5 of uid, pn and key joined in this order, with
    // the values as they are and not escaped for a URL. Changing the order or escaping them would
    // give another ticket.
    const std::string ticket =
        platform::crypto::md5Hex(std::string("uid=") + kGuid + "&pn=" + gBaseLogic->packageName +
                                 "&key=" + app::VOUCHER_KEY());
    EXPECT_EQ(requests[0].path, "/web/vou/goods/charge");
    EXPECT_EQ(requests[0].queryValue("pn"), gBaseLogic->packageName);
    EXPECT_EQ(requests[0].queryValue("gameid"), "41");
    EXPECT_EQ(requests[0].queryValue("gid"), "9");
    EXPECT_EQ(requests[0].queryValue("uid"), kGuid);
    EXPECT_EQ(requests[0].queryValue("ticket"), ticket);
    // The ticket travels in the address, so this also fails if the full request address is written
    // to the log.
    EXPECT_FALSE(log_.contains(ticket));
    EXPECT_FALSE(gBaseLogic->sceneManager->blockUILayer());
    EXPECT_FALSE(box->member("nd_message")->isVisible());
    EXPECT_TRUE(box->member("nd_result")->isVisible());
    // The stock label moves from 5 to the reply's left, 3.
    EXPECT_EQ(count_->string(), "3");
    EXPECT_TRUE(button_->isEnabled());
}

TEST_F(Exchange, EachAnswerMovesTheCellByItsRet) {
    struct Case {
        const char* what;
        std::string body;
        std::string count;
        bool enabled;
    };
    // A ret of 0 or -6 carries a valid stock: the label takes over left, and sold out also
    // switches the button off. For -3 the cell must stay at 5 although the reply says left 0.
    const std::vector<Case> cases = {
        {"sold out", R"({"ret":-6,"msg":"已兑完","left":0})", "0", false},
        {"too few vouchers", R"({"ret":0,"msg":"兑换成功","left":2})", "2", true},
        {"refused", R"({"ret":-3,"msg":"稍后再试","left":0})", "5", true},
    };
    for (const auto& c : cases) {
        // All cases share one cell, so its stock and button are put back before each.
        count_->setString("5");
        button_->setEnabled(true);
        answer(200, c.body);
        const auto box = ask();
        box->call("onPressConfirm");
        ASSERT_TRUE(waitFor([&] { return box->member("nd_result")->isVisible(); }, c.what));
        EXPECT_EQ(count_->string(), c.count) << c.what;
        EXPECT_EQ(button_->isEnabled(), c.enabled) << c.what;
    }
    // Ten vouchers are needed; eight are too few.
    lobby().userData["ply_items_"] = Value::array({nested({{"index_", 56}, {"num_", 8}})});
    answer(200, R"({"ret":0,"msg":"兑换成功","left":2})");
    const auto box = ask();
    box->call("onPressConfirm");
    ASSERT_TRUE(waitFor([&] { return box->member("nd_result")->isVisible(); }, "few vouchers"));
    // Two pieces are still in stock, so it is the 8 vouchers against a cost of 10 that switch the
    // button off.
    EXPECT_FALSE(button_->isEnabled());
}

TEST_F(Exchange, AFailedRequestKeepsTheQuestionAndALateReplyTouchesNoClosedBox) {
    answer(500, "");
    const auto box = ask();
    box->call("onPressConfirm");
    // The request count alone would already be met before the reply is handled; the blocking layer
    // going away marks the end of the failure handling.
    ASSERT_TRUE(waitFor(
        [&] { return http_.requestCount() == 1 && !gBaseLogic->sceneManager->blockUILayer(); },
        "the failure"));
    // After a failure the box still shows its question instead of a result, which lets the player
    // confirm again, as the test does next.
    EXPECT_TRUE(box->member("nd_message")->isVisible());
    EXPECT_EQ(content(*box), "是否确认兑换10元话费？");
    EXPECT_EQ(count_->string(), "5");

    http_.silent("/web/vou/goods/charge");
    box->call("onPressConfirm");
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held request"));
    gBaseLogic->sceneManager->removePopUp("ExchangeConfirmBox");
    // The test gives up its own references to the cell and its nodes before the reply is let
    // through, so the reply handler cannot lean on them being kept alive here.
    cell_.reset();
    count_.reset();
    button_.reset();
    http_.release();
    // Two answers in all: the earlier failure and the held request.
    ASSERT_TRUE(answered("/web/vou/goods/charge", 2));
    pump_.run(2);
    EXPECT_FALSE(popup("ExchangeConfirmBox"));
}

}  // namespace
}  // namespace lobby_tests
