// The shop from the lobby's entry to the success box: the catalogue and the order list of the
// web peer, the chooser's store slot and the desktop's pay substitute.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/ChoosePayType.h"
#include "moduleMarvessaLobby/views/ShopItemRow.h"
#include "moduleMarvessaLobby/views/ShopScene.h"
#include "platform/scene/Label.h"
#include "platform/scene/Sprite.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::LobbyLogic;

// Builds one catalogue entry in which name and amount both follow from the price: a price of 6
// gives the name "6万金币" and 60000 coins. The mids text is inserted as it is, so it has to be a
// complete JSON array.
std::string coinBox(int id, int price, const char* mids) {
    const std::string n = std::to_string(id);
    return R"({"boxid":)" + n + R"(,"boxname":")" + std::to_string(price) + R"(万金币","price":)" +
           std::to_string(price) + R"(,"desc":"金币","serino":"S)" + n +
           R"(","content":[{"idx":0,"num":)" + std::to_string(price * 10000) + R"(}],"pmList":)" +
           mids + R"(,"havePhone":0})";
}

class ShopScreensRoad : public ScenarioTest {
  protected:
    ShopScreensRoad() {
        // Three payment entries for a box. The chooser is expected to offer 30 and 11 in this
        // order and to leave out 99, so the list covers both keeping the order and dropping an
        // entry.
        const std::string mids = R"([{"mid":30,"serialno":"a"},{"mid":11,"serialno":"b"},)"
                                 R"({"mid":99,"serialno":"c"}])";
        const std::map<std::string, std::string> byType = {
            {"0", "{\"sl\":[" + coinBox(101, 2, mids.c_str()) + "," +
                      coinBox(102, 6, mids.c_str()) + "]}"},
            {"1", R"({"sl":[]})"},
            {"2", R"({"sl":[]})"},
            {"3", R"({"sl":[{"boxid":402,"boxname":"房卡","price":3,"serino":"A402",)"
                  R"("content":[{"idx":84,"num":5}],"pmList":[{"mid":11,"serialno":"A402"}]}]})"},
            {"8", "{\"sl\":[" + coinBox(801, 30, mids.c_str()) + "]}"}};
        routeByQuery("/official/pay/shop/box/list", "boxtype", byType);
        // The first order is for box 402, which is no coin box, and the second for 102. The tests
        // expect the mark on 102, so the client has to look past the first entry to find the
        // last-bought coin box.
        web_.reply("/official/pay/vou/order/list", 200,
                   R"({"resultList":[{"boxId":402,"order":"L2","status":0},)"
                   R"({"boxId":102,"order":"L1","status":0}]})",
                   "application/json");
        web_.reply("/official/web/get/sale/pay/box", 200, R"({"boxid":[]})", "application/json");
    }

    // The month card's status as the lobby peer answers it: 0 a card held, -1 none bought.
    void enterLobby(int monthStatus = 0) {
        start({});
        lobby_->onRequest("pt_cl_get_player_level_req",
                          {opcodeRecord("pt_lc_get_player_level_ack", {{"level_", 3}})});
        lobby_->onRequest("pt_cl_get_zzyk_status_req",
                          {opcodeRecord("pt_lc_get_zzyk_status_ack", {{"ret_", monthStatus}})});
        // Two coin boxes mean that the type 0 list has arrived. The gtest macro returns from the
        // function on failure, which is why this helper has to return void.
        ASSERT_TRUE(
            waitFor([this] { return inLobby() && lobbyLogic()->paymentItemList.length() == 2; },
                    "the coin boxes"));
    }

    std::shared_ptr<LobbyLogic> lobbyLogic() const {
        return std::dynamic_pointer_cast<LobbyLogic>(gBaseLogic->lobbyLogic);
    }

    // Null as long as the popup is not open or holds another view, so it can serve as a wait
    // condition by itself.
    std::shared_ptr<moduleMarvessaLobby::ShopScene> shop() const {
        const auto page = popup("ShopScene");
        return page ? std::dynamic_pointer_cast<moduleMarvessaLobby::ShopScene>(page->view)
                    : nullptr;
    }

    // Counts rows from zero. The shop must be open, since its pointer is used unchecked; a table
    // that is gone gives null instead.
    std::shared_ptr<platform::Node> row(std::size_t index) const {
        const auto table = std::dynamic_pointer_cast<platform::TableView>(shop()->tableView.lock());
        return table ? table->cellAtIndex(index) : nullptr;
    }
};

// Follows one purchase from the lobby's button to the success box, pressing twice at both places
// where a second press could open a second chooser or pay twice.
TEST_F(ShopScreensRoad, FromTheLobbysEntryABoxIsBoughtOnceThroughAStoreSlot) {
    enterLobby();
    const auto entry = currentPage()->view->member("btnShop");
    ASSERT_TRUE(entry);
    tap(*entry);
    ASSERT_TRUE(waitFor([this] { return shop() != nullptr; }, "the shop"));
    // The shop can be open before its rows are there or before the order history has moved 102 to
    // the front, so the wait covers both.
    ASSERT_TRUE(waitFor(
        [this] {
            return !shop()->boxRows().empty() && shop()->boxRows()[0]["boxid"] == Value(102);
        },
        "the last-bought coin box first"));
    // Gives the table time to build its cells from the rows before they are read.
    run(0.5);
    const auto again = row(0);
    ASSERT_TRUE(again);
    EXPECT_TRUE(treeHasText(*again, "6万金币"));
    // The picture on the button is what tells the last-bought box from the others.
    EXPECT_EQ(
        std::dynamic_pointer_cast<platform::Sprite>(platform::Node::findByName(again, "spt_btn"))
            ->pictureName(),
        "images/ShangCheng/shop_item_buy_again.png");
    EXPECT_TRUE(treeHasText(*row(1), "2万金币"));
    // The order list's address carries the session ticket: it is never logged.
    for (const auto& request : web_.requests()) {
        if (request.path == "/official/pay/vou/order/list") {
            ASSERT_FALSE(request.queryValue("ticket").empty());
            EXPECT_EQ(logCount(request.queryValue("ticket")), 0u);
        }
    }
    EXPECT_TRUE(treeHasText(*row(2), "房卡"));

    // Two presses on buy within one frame, each reaching the button: one chooser.
    const auto owner =
        shop()->rowOwnerOf(std::dynamic_pointer_cast<platform::TableViewCell>(again).get());
    ASSERT_TRUE(owner);
    owner->call("onPressBuy");
    const auto chooser = popup("ChoosePayType");
    ASSERT_TRUE(chooser);
    owner->call("onPressBuy");
    // Compares the pages themselves and not just their presence, so a second chooser put in place
    // of the first would fail too.
    EXPECT_EQ(popup("ChoosePayType"), chooser);
    const auto slots = std::dynamic_pointer_cast<moduleMarvessaLobby::ChoosePayType>(chooser->view);
    EXPECT_EQ(slots->slots(), (std::vector<std::int64_t>{30, 11}));
    run(1);

    // From here on the two presses on a store slot may add a single line to this count.
    const std::size_t before = logCount("pay through ");
    const auto store = chooser->view->member("btnBuyType_2");
    // Called directly on the view, so that the second press still arrives although the first one
    // has already closed the chooser.
    slots->onPressBuyType(store.get());
    slots->onPressBuyType(store.get());
    EXPECT_FALSE(popup("ChoosePayType"));
    run(1);
    EXPECT_EQ(logCount("pay through "), before + 1);
    EXPECT_EQ(lobbyLogic()->chest["isSmsQuickPay"], Value(3));
    // ExchangeConfirmBox is used with different types, so the wait also asks for type 10 before
    // the text is read.
    ASSERT_TRUE(waitFor(
        [this] {
            const auto box = popup("ExchangeConfirmBox");
            return box && box->initParam["type"] == Value(10);
        },
        "the success box"));
    run(1);
    const auto box = popup("ExchangeConfirmBox");
    const auto text = box->view->memberAs<platform::Label>("lbl_content");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string().rfind("主人，您成功购买了", 0), 0u) << text->string();
    EXPECT_TRUE(text->string().ends_with("。")) << text->string();
    // Counted again after the success box has been up for a second, to catch a second payment that
    // starts late.
    EXPECT_EQ(logCount("pay through "), before + 1);
}

// With a status of -1 the card's box 801 comes in front, and the coin boxes follow with the
// last-bought one leading: 801, 102, 101, 402. In the other test, with a status of 0, box 102 is
// the first row.
TEST_F(ShopScreensRoad, WithoutAMonthCardTheCardRowComesBeforeTheCoinBoxes) {
    enterLobby(-1);
    ASSERT_TRUE(waitFor([this] { return lobbyLogic()->payItemListByMonthCard.length() == 1; },
                        "the month card"));
    tap(*currentPage()->view->member("btnShop"));
    // Waiting for four rows alone would not do: the order history may come in later, and the coin
    // boxes take their final order only with it. Box 102 at index 1 shows that it has been
    // applied.
    ASSERT_TRUE(waitFor(
        [this] {
            return shop() && shop()->boxRows().size() == 4 &&
                   shop()->boxRows()[1]["boxid"] == Value(102);
        },
        "the rows with the mark"));
    std::vector<std::int64_t> ids;
    for (const auto& box : shop()->boxRows()) {
        ids.push_back(box["boxid"].toNumber().asInteger());
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{801, 102, 101, 402}));
    run(0.5);
    EXPECT_TRUE(platform::Node::findByName(row(0), "nodeMonthCard")->isVisible());
    // The card's box was built with a price of 30, hence the 30万 in its name.
    EXPECT_TRUE(treeHasText(*row(0), "30万金币"));
}

}  // namespace
}  // namespace scenario_tests
