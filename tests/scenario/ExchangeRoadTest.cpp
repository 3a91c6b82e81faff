// The voucher goods popup and the rank list from their lobby entries, against the web peer and
// the lobby peer: an exchange ends in the payment assistant's answer, the rank list shows the
// peer's level list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/AwardExchangeScene.h"
#include "moduleMarvessaLobby/views/NewAwardExchangeSceneExtra.h"
#include "moduleMarvessaLobby/views/RankListScene.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::AwardExchangeScene;
using moduleMarvessaLobby::NewAwardExchangeSceneExtra;
using moduleMarvessaLobby::RankListScene;

// The goods replies are registered in the constructor, before a test calls start(). Each test adds
// the replies its own road needs.
class ExchangeRoad : public ScenarioTest {
  protected:
    ExchangeRoad() {
        web_.reply("/official/web/get/goods/list", 200,
                   R"({"item":[{"id":101,"name":"10元话费","desc":"10张话费券","left":4,"vou":10},)"
                   R"({"id":102,"name":"20元话费","desc":"20张话费券","left":0,"vou":20}]})",
                   "application/json");
        // The remaining 3 is one fewer than the 4 in the list, so the test can tell from the cell
        // that it was updated after the exchange.
        web_.reply("/official/web/vou/goods/charge", 200,
                   R"({"ret":0,"msg":"兑换成功，话费将在24小时内到账。","left":3})",
                   "application/json");
    }

    // Gives null both when the page is not open and when its view is of another class, so it can
    // be polled while a page is still opening.
    template <class View>
    std::shared_ptr<View> shown(const char* pageName) const {
        const auto page = popup(pageName);
        return page ? std::dynamic_pointer_cast<View>(page->view) : nullptr;
    }
};

TEST_F(ExchangeRoad, TheExchangeEntryEndsInTheAssistantsAnswer) {
    // The exchange entry takes the task entry's place only while the task is switched off; with
    // the task on, the task button lies over it and takes the tap.
    Start options;
    // The parameters are applied only with the app's own ver_code, which is 6 here; with another
    // number openTask would stay on and the exchange entry hidden.
    options.onlineParams = R"({"ver_code":6,"mainPushGameID":108,"openTask":0})";
    start(options);
    ASSERT_TRUE(waitFor([this] { return inLobby(); }, "the lobby"));
    ASSERT_TRUE(memberShown(*currentPage()->view, "nodeExchange"));
    EXPECT_FALSE(memberShown(*currentPage()->view, "nodeTask"));
    tap(*currentPage()->view->member("btnExchange"));
    ASSERT_TRUE(waitFor(
        [this] {
            const auto view = shown<AwardExchangeScene>("AwardExchangeScene");
            // Cells count from 0, so the second one being there means that both goods of the list
            // have arrived.
            return view && view->goodsCell(1);
        },
        "the goods"));
    const auto view = shown<AwardExchangeScene>("AwardExchangeScene");
    const auto cell = view->goodsCell(0);
    // The handler takes the pressed button as its argument, so the direct call passes the cell's
    // own button as a tap would.
    cell->call("onPressExchange", cell->member("btn_exchange").get());
    // The box is looked up without a wait, so it has to open within the call above. It is kept
    // because the answer later appears in this same box.
    const auto box = popup("ExchangeConfirmBox");
    ASSERT_TRUE(box);
    box->view->call("onPressConfirm");
    ASSERT_TRUE(waitFor(
        [&] { return treeHasText(*box->view->rootNode, "兑换成功，话费将在24小时内到账。"); },
        "the answer"));
    // The label's parent is searched instead of the whole popup, so a "3" in another cell cannot
    // satisfy the check.
    EXPECT_TRUE(treeHasText(*cell->member("lbl_surplusNum")->parent()->shared_from_this(), "3"));
}

TEST_F(ExchangeRoad, TheSettingsMenusPromotionEntryOpensTheCodesPopupThatRedeems) {
    web_.reply("/official/web/get/promotion/code", 200, R"({"ret":0,"code":"QV8K2M"})",
               "application/json");
    web_.reply("/official/web/gift/key/activation", 200,
               R"({"ret":0,"msg":"兑换成功，10000金币已放入您的账户"})", "application/json");
    start({});
    ASSERT_TRUE(waitFor([this] { return inLobby(); }, "the lobby"));
    const auto lobbyView = currentPage()->view;
    pressMember(*lobbyView, "btnSetting");
    // The promotion entry belongs to the settings menu, so the menu must be open before btnSpread
    // is pressed.
    ASSERT_TRUE(memberShown(*lobbyView, "nodeSetting"));
    pressMember(*lobbyView, "btnSpread");
    const auto page = openedPopup("NewAwardExchangeSceneExtra");
    ASSERT_TRUE(page);
    const auto view = std::dynamic_pointer_cast<NewAwardExchangeSceneExtra>(page->view);
    EXPECT_TRUE(memberShown(*view, "codeExchangeLayer"));
    // The player's own code comes by a separate web request. Waiting for it here also means that
    // the redeeming request is the last one in the record when it is read below.
    ASSERT_TRUE(
        waitFor([&] { return memberLabel(*view, "lbl_code") == "QV8K2M"; }, "the own code"));

    retype(*view->codeExchangeEditBox, "GIFT2017");
    tap(*platform::Node::findByName(view->rootNode, "btnExchangeCode"));
    EXPECT_TRUE(commonPopupSays("兑换成功，10000金币已放入您的账户"));
    const auto sent = web_.requests();
    ASSERT_FALSE(sent.empty());
    // The gift key travels in the query string, so it is read with queryValue and not as a form
    // field.
    EXPECT_EQ(sent.back().queryValue("giftkey"), "GIFT2017");
}

TEST_F(ExchangeRoad, TheRankEntryShowsThePeersLevelList) {
    start({});
    ASSERT_TRUE(waitFor([this] { return inLobby(); }, "the lobby"));
    Value row = Value::record({{"index_", 1},
                               {"ply_guid_", 20001},
                               {"ply_nickname_", "小明"},
                               {"ply_status_", 0},
                               {"level_", 3},
                               {"money_", 10000}});
    Value answer = Value::record({{"opcode", "pt_lc_get_online_rank_list_mj_ack"},
                                  {"flag_", 1},
                                  {"ret_", 0},
                                  {"type_", 4},
                                  {"rank_data_", Value::array({row})}});
    // The answer is registered before the tap, because the peer replies as soon as the request
    // reaches it. Its rank_data_ is an array even for a single row.
    lobby_->onRequest("pt_cl_get_online_rank_list_mj_req", {answer});
    tap(*currentPage()->view->member("btnRank"));
    ASSERT_TRUE(waitFor(
        [this] {
            const auto view = shown<RankListScene>("RankListScene");
            // The table is held by a weak pointer, so lock() gives null until the table exists and
            // again once it is gone.
            return view && view->tableView.lock() != nullptr;
        },
        "the rank list"));
    // The name is checked without a further wait, so the rows must be in place by the time the
    // table exists.
    EXPECT_TRUE(treeHasText(*shown<RankListScene>("RankListScene")->rootNode, "小明"));
}

}  // namespace
}  // namespace scenario_tests
