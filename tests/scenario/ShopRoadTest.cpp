/*
 * Runs the client from start-up through its shop loading, a purchase and a relief claim, with
 * scripted answers from a web peer and a lobby peer. The fixture's constructor sets the web
 * routes, so they stand before a test calls start, and the lobby's answers are scripted right
 * after it. The tests then wait on the client's own state, and compare it with what the web peer
 * received, what the lobby peer received and what the log holds. Counts are central: one load of
 * the shop is five catalogue requests and one order-list request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::LobbyLogic;

// Two boxes, because the purchase test takes a paymentItemList of length 2 as the sign that this
// list has been loaded. Box 102 is also the one named by the order history, so changing its id
// breaks the wait on lastBoxId.
std::string coinBoxes() {
    return R"({"sl":[)"
           R"({"boxid":101,"boxname":"2万金币","price":2,"desc":"2元购得20000金币","serino":"A101",)"
           R"("content":[{"idx":0,"num":20000}],"pmList":[{"mid":11,"serialno":"A101"}],"havePhone":0},)"
           R"({"boxid":102,"boxname":"6万金币","price":6,"desc":"6元购得60000金币","serino":"A102",)"
           R"("content":[{"idx":0,"num":60000}],"pmList":[{"mid":11,"serialno":"A102"}],"havePhone":0}]})";
}

// The catalogue, the order history and the sold-once boxes as the mall and the static-data
// services answer them; the purchase through the desktop's pay substitute.
class ShopRoad : public ScenarioTest {
  protected:
    ShopRoad() {
        const std::map<std::string, std::string> byType = {
            {"0", coinBoxes()},
            {"1", R"({"sl":[]})"},
            {"2",
             R"({"sl":[{"boxid":301,"boxname":"新手礼包","price":1,"serino":"A301",)"
             R"("content":[{"idx":0,"num":20000}],"pmList":[{"mid":11,"serialno":"A301"}]}]})"},
            {"3", R"({"sl":[{"boxid":402,"boxname":"房卡","price":3,"serino":"A402",)"
                  R"("content":[{"idx":84,"num":5}],"pmList":[{"mid":11,"serialno":"A402"}]}]})"},
            {"8",
             R"({"sl":[{"boxid":801,"boxname":"至尊月卡","price":30,"serino":"A801",)"
             R"("content":[{"idx":0,"num":300000}],"pmList":[{"mid":11,"serialno":"A801"}]}]})"}};
        // One path serves five lists, and the boxtype in the query picks the body. Type 1 answers
        // an empty list, so the client also has to get through a type without boxes.
        routeByQuery("/official/pay/shop/box/list", "boxtype", byType);
        web_.reply("/official/pay/vou/order/list", 200,
                   R"({"resultList":[{"boxId":102,"order":"L1","status":"成功"}]})",
                   "application/json");
        // Box 301 is the one box of type 2. With its id in this answer the first test expects
        // payItemPromotion to end up empty, although the catalogue did deliver the box.
        web_.reply("/official/web/get/sale/pay/box", 200, R"({"boxid":[301]})", "application/json");
    }

    // Called after start and before the first wait in each test, so that the requests sent on the
    // way into the lobby find their answers. The 12 days given here come back as remainingDays in
    // the month-card test.
    void scriptLobby() {
        lobby_->onRequest("pt_cl_get_player_level_req",
                          {opcodeRecord("pt_lc_get_player_level_ack", {{"level_", 3}})});
        lobby_->onRequest(
            "pt_cl_get_zzyk_status_req",
            {opcodeRecord("pt_lc_get_zzyk_status_ack", {{"ret_", 0}, {"remaining_days_", 12}})});
        lobby_->onRequest("pt_cl_check_relief_status_req",
                          {opcodeRecord("pt_lc_check_relief_status_ack",
                                        {{"ret_", 0}, {"relief_award_count_", 3000}})});
        lobby_->onRequest("pt_cl_get_relief_req",
                          {opcodeRecord("pt_lc_get_relief_ack", {{"ret_", 0}})});
    }

    // Keeps the order in which the peer recorded the requests. A complete load adds six entries,
    // five lists and one order history, which is where the limits of 6 and 12 in the relief test
    // come from.
    std::vector<testing_support::HttpPeerRequest> shopRequests() const {
        std::vector<testing_support::HttpPeerRequest> found;
        for (const auto& request : web_.requests()) {
            if (request.path == "/official/pay/shop/box/list" ||
                request.path == "/official/pay/vou/order/list") {
                found.push_back(request);
            }
        }
        return found;
    }
    // Gives null when the stored logic is absent or of another type, and the callers dereference
    // it directly, so they ask for it once the lobby is reached.
    std::shared_ptr<LobbyLogic> lobbyLogic() const {
        return std::dynamic_pointer_cast<LobbyLogic>(gBaseLogic->lobbyLogic);
    }
};

TEST_F(ShopRoad, TheLevelAnswerLoadsTheCatalogueAndTheMonthCardEntryShows) {
    start({});
    scriptLobby();
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    ASSERT_TRUE(waitFor([this] { return lobby_->count("pt_cl_get_zzyk_status_req") > 0; },
                        "the month-card status"));
    // The value 102 can be seen once the order history has been taken in. The snapshot of requests
    // below needs that, since its last entry is expected to carry the session ticket.
    ASSERT_TRUE(waitFor([] { return gBaseLogic->lastBoxId == Value(102); }, "the history"));

    const auto requests = shopRequests();
    std::vector<std::string> types;
    for (const auto& request : requests) {
        if (request.path == "/official/pay/shop/box/list") {
            types.push_back(request.queryValue("boxtype"));
            EXPECT_EQ(request.queryValue("flag"), "20141212");
            EXPECT_EQ(request.queryValue("imsi"), "");
            EXPECT_EQ(request.queryValue("imei"), "");
            EXPECT_FALSE(request.queryValue("pn").empty());
            EXPECT_FALSE(request.queryValue("version").empty());
        } else {
            EXPECT_FALSE(request.queryValue("ticket").empty());
            EXPECT_FALSE(request.queryValue("pid").empty());
        }
    }
    // The peer's arrival order is not part of the check, so the types are sorted before the
    // comparison. The sending order is checked separately from the log.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"0", "1", "2", "3", "8"}));
    // The order in which the client sent them.
    std::vector<std::string> sentTypes;
    for (const auto& line : log_.lines()) {
        if (const auto at = line.find("checking Shop Data from: "); at != std::string::npos) {
            // The text "boxtype=" is eight characters long, so the offset lands on the value, and
            // one character is enough as the types are single digits: "boxtype=3" gives "3".
            sentTypes.push_back(line.substr(line.find("boxtype=") + 8, 1));
        }
    }
    EXPECT_EQ(sentTypes, (std::vector<std::string>{"0", "1", "2", "3", "8"}));
    EXPECT_EQ(logCount("checking Shop Data from: " + web_.url("/official/pay/shop/box/list")), 5u);
    ASSERT_TRUE(waitFor(
        [this] {
            return lobbyLogic()->monthCardStatus["bVisible"].isTrue() &&
                   lobbyLogic()->payItemListByMonthCard.length() == 1;
        },
        "the month card"));
    run(1);
    EXPECT_EQ(lobbyLogic()->monthCardStatus["remainingDays"], Value(12));
    EXPECT_EQ(lobbyLogic()->payItemPromotion.length(), 0);
    EXPECT_EQ(lobbyLogic()->addPaymentItemList.length(), 1);
    const std::string guid = gBaseLogic->ply_guid_;
    // The key ends in the player's guid, so the mark belongs to one player. No purchase is made in
    // this test; the mark has to come from loading the shop.
    EXPECT_TRUE(platform::Preferences::shared().getBoolean("bought" + guid));
    const auto icon = currentPage()->view->memberAs<platform::Sprite>("sptMonthCardIcon");
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->pictureName(), "images/DaTing/IconMonthCard.png");
    // Reads the ticket from the last shop request, which must therefore be the order-list one, and
    // checks that the ticket's text appears nowhere in the log.
    EXPECT_EQ(logCount(requests.back().queryValue("ticket")), 0u);
}

TEST_F(ShopRoad, APurchaseReachesThePluginManagerAndItsResultShows) {
    start({});
    scriptLobby();
    ASSERT_TRUE(waitFor([this] { return inLobby() && lobbyLogic()->paymentItemList.length() == 2; },
                        "the coin boxes"));
    // Taken before the purchase, so that earlier lines of the same kind don't count.
    const std::size_t before = logCount("pay through ");
    lobbyLogic()->pay(lobbyLogic()->paymentItemList[2], "Normal", 3);
    run(0.3);
    // The payment is started with a delay: nothing may be logged after 0.3 seconds, and exactly
    // one line must be there after 0.6. Calling through at once or twice would both fail here.
    EXPECT_EQ(logCount("pay through "), before);
    run(0.3);
    EXPECT_EQ(logCount("pay through "), before + 1);
    ASSERT_TRUE(waitFor([this] { return popup("ExchangeConfirmBox") != nullptr; }, "the result"));
    const std::string shown = popup("ExchangeConfirmBox")->initParam["showmsg"].toText();
    // Searching backwards from position 0 can match at the start only, so this is a prefix check.
    // The name of the goods between prefix and full stop is left open.
    EXPECT_EQ(shown.rfind("主人，您成功购买了", 0), 0u) << shown;
    EXPECT_TRUE(shown.ends_with("。")) << shown;
}

TEST_F(ShopRoad, TheReliefChainCreditsTheHeaderAndNoGrantLeftReloadsTheCatalogueOnce) {
    start({});
    scriptLobby();
    ASSERT_TRUE(
        waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; }, "the lobby"));
    ASSERT_TRUE(waitFor([this] { return shopRequests().size() >= 6; }, "the catalogue"));
    // Answers that no grants are left. This ends the relief chain and is what should make the
    // client load the shop a second time.
    lobby_->onRequest("pt_cl_get_relief_times_req",
                      {opcodeRecord("pt_lc_get_relief_times_ack", {{"times_", 0}})});
    const auto names = [this] { return lobby_->receivedNames(); };
    // Marks where the log of received names stands, so that requests from the way into the lobby
    // stay out of the comparison below.
    const std::size_t from = names().size();
    lobbyLogic()->pt_cl_check_relief_status_req();
    ASSERT_TRUE(waitFor([this] { return lobbyLogic()->relief_times_ == 0; }, "the times"));
    std::vector<std::string> sent;
    const auto all = names();
    for (std::size_t i = from; i < all.size(); ++i) {
        // Other requests may fall between those of the chain, so the names are filtered before
        // their order is compared.
        if (all[i].find("relief") != std::string::npos) {
            sent.push_back(all[i]);
        }
    }
    EXPECT_EQ(sent,
              (std::vector<std::string>{"pt_cl_check_relief_status_req", "pt_cl_get_relief_req",
                                        "pt_cl_get_relief_times_req"}));
    EXPECT_EQ(memberText("lblMoneyNum"), "12.6W");
    ASSERT_TRUE(waitFor([this] { return shopRequests().size() >= 12; }, "the catalogue again"));
    const std::string guid = gBaseLogic->ply_guid_;
    EXPECT_TRUE(platform::Preferences::shared().getBoolean("openAlipay" + guid));
    // Asks again and gets zero times once more. The second answer must not cause a third load:
    // after three seconds there are still 12 requests, and 10 logged catalogue lines, five for
    // each of the two loads.
    lobbyLogic()->pt_cl_get_relief_times_req();
    run(3);
    EXPECT_EQ(shopRequests().size(), 12u);
    EXPECT_EQ(logCount("checking Shop Data from: "), 10u);
}

}  // namespace
}  // namespace scenario_tests
