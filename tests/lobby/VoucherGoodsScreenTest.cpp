// The voucher goods popup as the lobby logic opens it, against the voucher web service on an
// HttpPeer: the grid, the records, the hand-over to the payment assistant and late replies.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"
#include "moduleMarvessaLobby/views/ExchangeConfirmBox.h"
#include "platform/core/Crypto.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlButton.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::AwardExchangeScene;
using moduleMarvessaLobby::ExchangeConfirmBox;

constexpr const char* kGoodsPath = "/web/get/goods/list";
constexpr const char* kRecordsPath = "/web/get/charge/list";

// The name ends in the id, so a test can tell from a label which goods a cell shows.
std::string goodsJson(int id, int left, int price) {
    return R"({"id":)" + std::to_string(id) + R"(,"name":"话费)" + std::to_string(id) +
           R"(","desc":"说明","left":)" + std::to_string(left) + R"(,"vou":)" +
           std::to_string(price) + "}";
}

// A missing label gives a text that no test expects, so the comparison fails with a readable
// message instead of a null access.
std::string labelOf(const qorFW::LayoutOwner& owner, const char* member) {
    const auto label = owner.memberAs<platform::Label>(member);
    return label ? label->string() : "<no label>";
}

class VoucherGoods : public ShopTest {
  protected:
    // Everything the popup reads is set up before open(): the player's 123456 coins and 12
    // vouchers, the addresses pointing at the test's own peer, and a default reply for both lists.
    VoucherGoods() {
        enterLobbyScene();
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 123456}});
        lobby().userData["ply_items_"] = Value::array({nested({{"index_", 56}, {"num_", 12}})});
        app::URL["GET_ITEM_LIST"] =
            http_.url("/web/get/goods/list?pn={pn}&gameid={gameid}&index={index}");
        app::URL["GET_ITEM_EXCHANGE_RECORD_LIST"] =
            http_.url("/web/get/charge/list?pn={pn}&uid={uid}&ticket={ticket}");
        app::URL["EXCHANGE_ITEM"] = http_.url(
            "/web/vou/goods/charge?pn={pn}&gameid={gameid}&gid={gid}&uid={uid}&ticket={ticket}");
        // Seven goods: none left of the first, the price of the second the player's vouchers,
        // the third one above them.
        std::string list =
            goodsJson(1, 0, 1) + "," + goodsJson(2, 5, 12) + "," + goodsJson(3, 5, 13);
        for (int id = 4; id <= 7; ++id) {
            list += "," + goodsJson(id, 9, 2);
        }
        goods("{\"item\":[" + list + "]}");
        records(R"({"item":[{"typeText":"话费","timeText":1483150830,"contentText":"10元",)"
                R"("statusText":"已到账"}]})");
    }

    // Calling this again changes what later requests for the path receive, which is how tests
    // bring in an empty or broken list.
    void goods(const std::string& body, int status = 200) {
        http_.reply(kGoodsPath, status, body, "application/json");
    }
    void records(const std::string& body, int status = 200) {
        http_.reply(kRecordsPath, status, body, "application/json");
    }

    // Opens the popup the way the lobby does and returns null if no page came up, so callers
    // assert on the view before using it.
    std::shared_ptr<AwardExchangeScene> open() {
        lobby().showAwardExchangeScene();
        const auto page = popup("AwardExchangeScene");
        return page ? std::dynamic_pointer_cast<AwardExchangeScene>(page->view) : nullptr;
    }

    // The table is expected as the container's first child. Null means that nothing has been drawn
    // yet, or that something else, such as the text for an empty list, stands there.
    static std::shared_ptr<platform::TableView> tableIn(const AwardExchangeScene& view,
                                                        const char* container) {
        const auto node = view.member(container);
        if (!node || node->children().empty()) {
            return nullptr;
        }
        return std::dynamic_pointer_cast<platform::TableView>(node->children().front());
    }

    bool gridShown(const AwardExchangeScene& view) {
        return waitFor([&] { return tableIn(view, "layerAwardContent") != nullptr; }, "the grid");
    }

    // The mask covers the screen while a request is running, so tests that go on to press
    // something wait for it to lift first.
    bool unblocked() {
        return waitFor([] { return !gBaseLogic->sceneManager->blockUILayer(); }, "no mask");
    }

    // A missing cell or button counts as not enabled, so tests wait for the grid before they ask.
    // The index counts from 0 across all rows.
    bool enabled(const AwardExchangeScene& view, std::size_t index) {
        const auto cell = view.goodsCell(index);
        const auto button =
            cell ? cell->memberAs<platform::ControlButton>("btn_exchange") : nullptr;
        return button && button->isEnabled();
    }
};

TEST_F(VoucherGoods, SevenGoodsFillRowsOfThreeEnabledByLeftAndPrice) {
    const auto view = open();
    ASSERT_TRUE(view);
    // The mask is checked right after opening, before the test waits for the reply that takes it
    // away.
    EXPECT_TRUE(gBaseLogic->sceneManager->blockUILayer());
    ASSERT_TRUE(gridShown(*view));
    EXPECT_TRUE(unblocked());
    const auto table = tableIn(*view, "layerAwardContent");
    ASSERT_EQ(table->numberOfCells(), 3u);
    std::vector<std::size_t> perRow;
    for (std::size_t row = 0; row < 3; ++row) {
        const auto cell = table->cellAtIndex(row);
        perRow.push_back(cell ? cell->children().size() : 0);
    }
    EXPECT_EQ(perRow, (std::vector<std::size_t>{3, 3, 1}));
    // Index 0 has none left, index 1 costs exactly the 12 vouchers held and index 2 costs one more
    // than that. Index 6 sits alone in the last row, which shows that cells are found across rows.
    EXPECT_FALSE(enabled(*view, 0));
    EXPECT_TRUE(enabled(*view, 1));
    EXPECT_FALSE(enabled(*view, 2));
    EXPECT_TRUE(enabled(*view, 6));
    const auto button = view->goodsCell(6)->memberAs<platform::ControlButton>("btn_exchange");
    // The tag carries the index of the goods over the whole list, not the position within the row.
    EXPECT_EQ(button->tag(), 6);
    EXPECT_EQ(labelOf(*view->goodsCell(1), "lbl_awardTitle"), "话费2");
    EXPECT_EQ(labelOf(*view->goodsCell(1), "lbl_surplusNum"), "5");
    EXPECT_EQ(labelOf(*view->goodsCell(1), "lbl_lotteryTicketNum"), "");
    EXPECT_EQ(labelOf(*view, "lbl_chipNumber"), "12");
    EXPECT_EQ(labelOf(*view, "lbl_goldNumber"),
              LobbyLogic::GetMoneyShortString(123456, 1).toText());
    // The button of the tab being shown is disabled.
    EXPECT_FALSE(view->memberAs<platform::ControlButton>("btnAward")->isEnabled());
    const auto sent = http_.requests();
    // Opening the popup asks for the goods only; the records are not fetched until their tab is
    // pressed.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].target, "/web/get/goods/list?pn=" + gBaseLogic->packageName +
                                  "&gameid=" + std::to_string(app::MAIN_GAME_ID) + "&index=56");
}

TEST_F(VoucherGoods, WithoutItem56TheHeaderKeepsItsTextAndPricedGoodsAreClosed) {
    // Forty of item 3 are no vouchers. Without item 56 the header keeps the layout's 0, and as
    // each of the seven goods costs at least 1, all of them stay closed.
    lobby().userData["ply_items_"] = Value::array({nested({{"index_", 3}, {"num_", 40}})});
    const auto view = open();
    ASSERT_TRUE(view && gridShown(*view));
    EXPECT_EQ(labelOf(*view, "lbl_chipNumber"), "0");
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_FALSE(enabled(*view, i)) << i;
    }
}

TEST_F(VoucherGoods, AUserDataChangeRefillsTheHeaderButNotTheButtons) {
    const auto view = open();
    ASSERT_TRUE(view && gridShown(*view));
    // One voucher no longer covers the price of 12 at index 1. The header follows the event, but
    // the button keeps the state it got when the grid was drawn.
    lobby().userData["ply_items_"] = Value::array({nested({{"index_", 56}, {"num_", 1}})});
    lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not");
    frames(2);
    EXPECT_EQ(labelOf(*view, "lbl_chipNumber"), "1");
    EXPECT_TRUE(enabled(*view, 1));
}

TEST_F(VoucherGoods, AnExchangeWithNoneLeftClosesItsCellAndShowsTheMessage) {
    const auto view = open();
    ASSERT_TRUE(view && gridShown(*view) && unblocked());
    // The reply has to be in place before the confirmation sends the request. Its left of 0 is
    // what updates the cell, although ret reports a failure.
    http_.reply("/web/vou/goods/charge", 200, R"({"ret":-6,"msg":"已兑完","left":0})",
                "application/json");
    // The handler is called by name with the cell's own button as the sender, as a press would do.
    view->goodsCell(1)->call("onPressExchange", view->goodsCell(1)->member("btn_exchange").get());
    const auto page = popup("ExchangeConfirmBox");
    ASSERT_TRUE(page);
    const auto box = std::dynamic_pointer_cast<ExchangeConfirmBox>(page->view);
    EXPECT_EQ(labelOf(*box, "lbl_content"), "是否确认兑换话费2？");
    box->call("onPressConfirm");
    // The answer's msg replaces the question in the same box, so the wait is for the label to
    // change and not for a new popup.
    ASSERT_TRUE(waitFor([&] { return labelOf(*box, "lbl_content") == "已兑完"; }, "the answer"));
    EXPECT_EQ(labelOf(*view->goodsCell(1), "lbl_surplusNum"), "0");
    EXPECT_FALSE(enabled(*view, 1));
    const auto sent = http_.requests();
    // The request carries the goods' id, 2, and not their index in the grid, which is 1.
    EXPECT_EQ(sent.back().queryValue("gid"), "2");
}

TEST_F(VoucherGoods, TheRecordsAreSignedAndEachTabAsksAgain) {
    const auto view = open();
    ASSERT_TRUE(view && gridShown(*view) && unblocked());
    view->call("onPressRecord");
    // The goods are hidden as soon as the tab is pressed, without waiting for the records to
    // arrive.
    EXPECT_FALSE(view->member("layerAwardContent")->isVisible());
    ASSERT_TRUE(
        waitFor([&] { return tableIn(*view, "layerRecordContent") != nullptr; }, "the records"));
    const auto table = tableIn(*view, "layerRecordContent");
    EXPECT_EQ(table->numberOfCells(), 1u);
    EXPECT_TRUE(LobbyTest::treeHasText(*table, "内容：10元"));
    EXPECT_TRUE(LobbyTest::treeHasText(*table, "状态：已到账"));
    const auto sent = http_.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].queryValue("uid"), kGuid);
    // The expected ticket is built here from the guid, the package name and the voucher key, in
    // that order, so a change to any of them or to the order shows up.
    EXPECT_EQ(sent[1].queryValue("ticket"),
              platform::crypto::md5Hex(std::string("uid=") + kGuid + "&pn=" +
                                       gBaseLogic->packageName + "&key=" + app::VOUCHER_KEY()));
    // The new reply is set before the tabs are pressed again. Going back to the goods sends the
    // third request and returning to the records the fourth, so neither tab reuses its earlier
    // list.
    records(R"({"item":[]})");
    view->call("onPressAward");
    view->call("onPressRecord");
    ASSERT_TRUE(waitFor(
        [&] { return LobbyTest::treeHasText(*view->member("layerRecordContent"), "没有兑换记录"); },
        "the empty text"));
    EXPECT_EQ(http_.requestCount(), 4u);
}

TEST_F(VoucherGoods, AnEmptyGoodsListShowsItsText) {
    // The list is replaced before open(), because opening already sends the request.
    goods(R"({"item":[]})");
    const auto view = open();
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor(
        [&] {
            return LobbyTest::treeHasText(*view->member("layerAwardContent"), "没有可兑换的物品");
        },
        "the empty text"));
}

TEST_F(VoucherGoods, ABadReplyKeepsTheGridAndLiftsTheMask) {
    const auto view = open();
    ASSERT_TRUE(view && gridShown(*view) && unblocked());
    const auto table = tableIn(*view, "layerAwardContent");
    // The three replies fail in different ways: a body that is not JSON, an error status, and JSON
    // without an item list. The second has a valid empty list, which under status 200 would
    // replace the grid with the empty text, so the status has to be checked as well.
    const struct {
        int status;
        const char* body;
    } cases[] = {{200, "<html>busy</html>"}, {500, R"({"item":[]})"}, {200, R"({"ret":0})"}};
    for (const auto& c : cases) {
        goods(c.body, c.status);
        const std::size_t before = http_.requestCount();
        view->call("onPressAward");
        // The count shows only that the request reached the peer. The wait for the mask that
        // follows covers the reply being handled.
        ASSERT_TRUE(waitFor([&] { return http_.requestCount() == before + 1; }, c.body));
        EXPECT_TRUE(unblocked()) << c.body;
        frames(2);
        // Comparing the pointers shows that the old table is still in place, and not an equal one
        // built again.
        EXPECT_EQ(tableIn(*view, "layerAwardContent"), table) << c.body;
    }
}

TEST_F(VoucherGoods, AGoodsListAfterThePopupClosedDrawsNothing) {
    // The peer keeps this reply back until release(), which lets the popup close while its request
    // is still open.
    http_.held(kGoodsPath, "{\"item\":[" + goodsJson(2, 5, 12) + "]}", "application/json");
    const auto view = open();
    ASSERT_TRUE(view);
    // Closing before the request has arrived would leave nothing to release, so the test waits for
    // it to be held.
    ASSERT_TRUE(waitFor([&] { return http_.heldCount() == 1; }, "the held request"));
    view->call("onPressClose");
    ASSERT_TRUE(waitFor([&] { return !lobby().awardExchangeScene; }, "the close"));
    http_.release();
    ASSERT_TRUE(answered(kGoodsPath));
    // Two more rounds give the late reply the chance to reach its callback. The test's own pointer
    // keeps the closed view alive, so it can still be checked for a table or cells.
    pump_.run(2);
    EXPECT_FALSE(tableIn(*view, "layerAwardContent"));
    EXPECT_FALSE(view->goodsCell(0));
}

}  // namespace
}  // namespace lobby_tests
