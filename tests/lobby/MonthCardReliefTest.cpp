/*
 * Checks how the lobby logic reacts to answers about the month card, the relief grant, the daily
 * sign-in and boxes that can be bought once. Most answers are pushed straight into the socket
 * handler; requests go to the lobby peer or the HTTP peer, where they are counted. The results are
 * read back from the state the handlers share: userData, monthCardStatus, lowMoneyNum and the
 * stored preferences. Order matters for the relief grant, as the status answer stores the amount
 * that a later answer credits.
 */
#include <gtest/gtest.h>

#include "buildGlobals/config.h"
#include "lobby/ShopFixture.h"
#include "platform/scene/Label.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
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

class MonthCardRelief : public ShopTest {
  protected:
    // The binding check gets an address and an answer here because the sold-once tests count the
    // checks that reach the peer.
    MonthCardRelief() {
        app::URL["CHECKBINDINGPHINE"] =
            http_.url("/web/get/user/info?pid={pid}&ticket={ticket}&pn={pn}&version={version}");
        http_.reply("/web/get/user/info", 200, R"({"ret":0})", "application/json");
        enterLobbyScene();
        // Gives the lobby a player with 500 coins, the balance that the relief tests add to.
        lobby().userData["ply_lobby_data_"] = nested({{"ply_guid_", 10086}, {"money_", 500}});
    }
    void push(const Value& m) { lobby().onSocketMessage(m); }
    // Counts over everything the peer has received so far, so tests that loop compare the count
    // before and after.
    std::size_t bindingChecks() const {
        std::size_t count = 0;
        for (const auto& request : http_.requests()) {
            count += request.path == "/web/get/user/info" ? 1 : 0;
        }
        return count;
    }
    std::int64_t coins() { return lobby().userData["ply_lobby_data_"]["money_"].asInteger(); }
    // An empty text stands for a missing label, so a comparison fails instead of reading a null
    // pointer.
    std::string lobbyMoneyText() {
        const auto label = lobby().lobbyScene->view->memberAs<platform::Label>("lblMoneyNum");
        return label ? label->string() : std::string();
    }
};

// A running card, status 0 or -3, makes the entry visible and brings its days along. Status -1
// only sets the status: the days keep their old value, and the entry becomes visible if the list
// holds a box.
TEST_F(MonthCardRelief, TheStatusAnswerSetsTheCardAsTheListAndTheAnswerSay) {
    struct Case {
        const char* name;
        bool listHasBox;
        // In the last case -1 follows an active card with 12 days and an empty list: the entry
        // stays visible and the days stay 12, while the status becomes -1.
        std::vector<std::pair<int, int>> answers;  // ret_, remaining_days_
        bool visible;
        int days;
    };
    const Case cases[] = {
        {"no card, empty list", false, {{-1, 0}}, false, 30},
        {"no card, a card box", true, {{-1, 0}}, true, 30},
        {"active card", false, {{0, 12}}, true, 12},
        {"claimed today", false, {{-3, 9}}, true, 9},
        {"expired after active", false, {{0, 12}, {-1, 0}}, true, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same hidden status with 30 days, so only answers of the same
        // case can carry over.
        lobby().monthCardStatus =
            nested({{"bVisible", false}, {"currentStatus", -2}, {"remainingDays", 30}});
        lobby().payItemListByMonthCard =
            c.listHasBox ? Value::array({box(80, 30, 0, {kAlipayMid})}) : Value::table();
        for (const auto& [ret, days] : c.answers) {
            push(record("pt_lc_get_zzyk_status_ack", {{"ret_", ret}, {"remaining_days_", days}}));
        }
        EXPECT_EQ(lobby().monthCardStatus["bVisible"], Value(c.visible));
        EXPECT_EQ(lobby().monthCardStatus["currentStatus"], Value(c.answers.back().first));
        EXPECT_EQ(lobby().monthCardStatus["remainingDays"], Value(c.days));
    }
}

// The call with the review switch on must send nothing. It is made first, so if it did send, the
// count would go past the single request of the second call.
TEST_F(MonthCardRelief, ReviewBuildsAskNoStatus) {
    login();
    const std::size_t before = peer_.count("pt_cl_get_zzyk_status_req");
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    lobby().pt_cl_get_zzyk_status_req();
    gBaseLogic->KDPluginManager->distributions.set("ios_review", false);
    lobby().pt_cl_get_zzyk_status_req();
    ASSERT_TRUE(waitForRequest("pt_cl_get_zzyk_status_req", before + 1));
    EXPECT_EQ(received("pt_cl_get_zzyk_status_req")["flag_"], Value(1));
    // Some more frames give a request that is still on its way time to arrive before the final
    // count.
    frames(5);
    EXPECT_EQ(peer_.count("pt_cl_get_zzyk_status_req"), before + 1);
}

// The first answer adds 50000 to 100000, and the label shows the 150000 as 15W, in units of ten
// thousand. The second carries the same amount with status -3, and nothing is added, so ret_
// decides and not money_.
TEST_F(MonthCardRelief, TheAwardRaisesTheLobbyCoinsOnlyWhenGiven) {
    listen("MSG_Socket_pt_lc_get_zzyk_award_ack");
    lobby().userData["ply_lobby_data_"]["money_"] = 100000;
    push(record("pt_lc_get_zzyk_award_ack", {{"ret_", 0}, {"money_", 50000}}));
    EXPECT_EQ(coins(), 150000);
    EXPECT_EQ(lobbyMoneyText(), "15W");
    push(record("pt_lc_get_zzyk_award_ack", {{"ret_", -3}, {"money_", 50000}}));
    EXPECT_EQ(coins(), 150000);
    // Listeners are told of both answers, the refused one included.
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_zzyk_award_ack").size(), 2u);
}

TEST_F(MonthCardRelief, TheMonthCardPopupOpensWithItsParamAndIsForgottenWhenRemoved) {
    lobby().showMonthCardLayer(true);
    const auto page = popup("MonthCardLayer");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->initParam["buyMonthCard"], Value(true));
    EXPECT_FALSE(page->initParam["isScale"].isNil());
    // The lobby keeps the page for as long as it is open. Removing it through the scene manager,
    // and not through the lobby, must also clear that pointer.
    EXPECT_EQ(lobby().MonthCardLayer, page);
    gBaseLogic->sceneManager->removePopUp("MonthCardLayer");
    EXPECT_FALSE(lobby().MonthCardLayer);
}

// The status answer stores 3000 in lowMoneyNum and sends the request for the grant. The grant's
// own answer carries no amount, so the stored one is added: 500 + 3000 = 3500.
TEST_F(MonthCardRelief, TheReliefChainCreditsTheGrantAndAsksForTheTimes) {
    login();
    lobby().userData["ply_lobby_data_"]["money_"] = 500;
    push(record("pt_lc_check_relief_status_ack", {{"ret_", 0}, {"relief_award_count_", 3000}}));
    EXPECT_EQ(lobby().lowMoneyNum, 3000);
    ASSERT_TRUE(waitForRequest("pt_cl_get_relief_req"));
    // Taken just before the grant, so that only the request for the remaining times which follows
    // the grant can satisfy the wait below.
    const std::size_t times = peer_.count("pt_cl_get_relief_times_req");
    push(record("pt_lc_get_relief_ack", {{"ret_", 0}}));
    EXPECT_EQ(coins(), 3500);
    EXPECT_EQ(lobbyMoneyText(), "3500");
    ASSERT_TRUE(waitForRequest("pt_cl_get_relief_times_req", times + 1));
    // An answer other than 0 credits nothing, although the stored 3000 is still there.
    push(record("pt_lc_get_relief_ack", {{"ret_", 1}}));
    EXPECT_EQ(coins(), 3500);
}

TEST_F(MonthCardRelief, StatusMinusTwoOpensTheQuickPay) {
    lobby().initParamOfLowMoneyTips = nested({{"x", 1}});
    push(record("pt_lc_check_relief_status_ack", {{"ret_", -2}, {"relief_award_count_", 3000}}));
    EXPECT_TRUE(popup("ShopScene"));
    // The parameters are used up when the shop opens, so a later tip does not find them again.
    EXPECT_TRUE(lobby().initParamOfLowMoneyTips.isNil());
    // With -2 the amount in the answer is ignored and not stored, so no later relief answer can
    // credit it.
    EXPECT_EQ(lobby().lowMoneyNum, 0);
}

// A running game gets the grant on its ready table, unless its own count is at the line.
TEST_F(MonthCardRelief, AGameCountBelowTheLineIsCreditedOnTheReadyTable) {
    // own is the game's count before the grant; the other fields are the game's count, the text on
    // the table and the lobby's coins after it.
    struct Case {
        std::int64_t own;
        std::int64_t gameAfter;
        const char* table;
        std::int64_t lobbyAfter;
    };
    // 999 is below the line, so the game goes to 3999 and the lobby from 500 to 3500. 1234567 is
    // not, so neither count changes, yet the label is still rewritten, as 123: for the full ten
    // thousands.
    for (const auto& c : {Case{999, 3999, "3999", 3500}, Case{1234567, 1234567, "123:", 500}}) {
        SCOPED_TRACE(c.own);
        lobby().userData["ply_lobby_data_"]["money_"] = 500;
        // Builds the least a running game needs here: its own count, a page with a view, and a
        // ready table with a money label. Table and label carry the names gamereadytable and
        // player1_money1, and the test relies on them being found under the root node.
        auto game = std::make_shared<TestGameLogic>();
        game->userData = nested({{"self_ply_attrs_", nested({{"money_", c.own}})}});
        game->gamePage = std::make_shared<qorFW::BasePage>();
        game->gamePage->view =
            std::make_shared<qorFW::BaseView>("GameScene", "moduleTest", Value());
        game->gamePage->view->rootNode = platform::Layer::create();
        auto table = platform::Layer::create();
        table->setName("gamereadytable");
        auto label = platform::Label::create("0");
        label->setName("player1_money1");
        table->addChild(label);
        game->gamePage->view->rootNode->addChild(table);
        // From here on the lobby sees a running game, so this comes after the page and its nodes
        // are complete.
        gBaseLogic->gameLogic = game;
        lobby().lowMoneyNum = 3000;
        push(record("pt_lc_get_relief_ack", {{"ret_", 0}}));
        EXPECT_EQ(game->userData["self_ply_attrs_"]["money_"], Value(c.gameAfter));
        EXPECT_EQ(label->string(), c.table);
        EXPECT_EQ(coins(), c.lobbyAfter);
        // Crediting does not use up the stored amount; it stays 3000 in both cases.
        EXPECT_EQ(lobby().lowMoneyNum, 3000);
        // The game is held in a global, so it is released before the next case and before other
        // tests run.
        gBaseLogic->gameLogic.reset();
    }
}

TEST_F(MonthCardRelief, NoGrantLeftRestoresThePayChannelsOncePerPlayer) {
    listen("MSG_Socket_pt_lc_get_relief_times_ack");
    auto& store = platform::Preferences::shared();
    // The mark is kept per player, under a key that ends in the guid. It is removed first so that
    // a value stored earlier cannot satisfy the check after times_ 0.
    store.erase(std::string("openAlipay") + kGuid);
    push(record("pt_lc_get_relief_times_ack", {{"times_", 2}}));
    EXPECT_FALSE(store.getBoolean(std::string("openAlipay") + kGuid));
    push(record("pt_lc_get_relief_times_ack", {{"times_", 0}}));
    EXPECT_EQ(lobby().relief_times_, 0);
    EXPECT_TRUE(store.getBoolean(std::string("openAlipay") + kGuid));
    // The second answer with 0 times finds the mark set. That no log line is added shows that the
    // restoring is not repeated.
    const std::size_t lines = log_.lines().size();
    push(record("pt_lc_get_relief_times_ack", {{"times_", 0}}));
    EXPECT_EQ(log_.lines().size(), lines);
    // All three answers are passed on to listeners, whether or not they restored the channels.
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_relief_times_ack").size(), 3u);
}

TEST_F(MonthCardRelief, TheSignInAnswerMarksTodayOnlyWhenItsEntryIsTwo) {
    listen("MSG_Socket_pt_lc_get_user_signin_days_ack");
    listen("MSG_Socket_sign_day");
    // The clock is moved 14 days past its base, to the day whose entry the loop below sets apart.
    clock_.clock().setWallSeconds(1767225600.0 + 14 * 86400);
    Value days = Value::table();
    for (int d = 1; d <= 31; ++d) {
        // Only today's entry is 1 and all the others are 2, so reading a neighbouring day by
        // mistake would mark today as signed.
        days.push(d == 15 ? 1 : 2);
    }
    push(record("pt_lc_get_user_signin_days_ack",
                {{"ret", 0}, {"signin_info_", nested({{"signin_days_", days}})}}));
    EXPECT_FALSE(lobby().isSignCurDay);
    // Tables count from 1, so index 15 is the entry written for d == 15.
    days[15] = 2;
    // Today's entry is now 2 but ret is 1, so the answer must not be taken as a sign-in.
    push(record("pt_lc_get_user_signin_days_ack",
                {{"ret", 1}, {"signin_info_", nested({{"signin_days_", days}})}}));
    EXPECT_FALSE(lobby().isSignCurDay);
    push(record("pt_lc_get_user_signin_days_ack",
                {{"ret", 0}, {"signin_info_", nested({{"signin_days_", days}})}}));
    EXPECT_TRUE(lobby().isSignCurDay);
    EXPECT_TRUE(lobby().userData["signin_info"].isTable());
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_user_signin_days_ack").size(), 3u);
    // Both events come with every answer, the failed one included.
    EXPECT_EQ(heard("MSG_Socket_sign_day").size(), 3u);
}

// ---- sold-once boxes

TEST_F(MonthCardRelief, ASoldOnceReplyPrunesTheNewbieOfferAndSwitchesTheEntryArt) {
    // Of the offered boxes 5, 7 and 9 the reply names 7 as sold, so 5 and 9 stay, in their old
    // order. The same reply stores the bought mark and gives the lobby entry its month card
    // picture.
    lobby().userHasLogined = true;
    lobby().payItemPromotion = Value::array(
        {box(5, 1, 0, {kAlipayMid}), box(7, 1, 0, {kAlipayMid}), box(9, 1, 0, {kAlipayMid})});
    http_.reply("/web/get/sale/pay/box", 200, R"({"boxid":[7]})", "application/json");
    // The mark is removed first, so that finding it set later is the work of this reply.
    platform::Preferences::shared().erase(std::string("bought") + kGuid);
    lobby().reqSaledOnceData(false);
    ASSERT_TRUE(waitFor([this] { return lobby().payItemPromotion.length() == 2; }, "the reply"));
    EXPECT_EQ(ids(lobby().payItemPromotion), (Ids{5, 9}));
    EXPECT_TRUE(platform::Preferences::shared().getBoolean(std::string("bought") + kGuid));
    const auto icon = lobby().lobbyScene->view->memberAs<platform::Sprite>("sptMonthCardIcon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->pictureName(), "images/DaTing/IconMonthCard.png");
    // The argument false tells that no purchase came before, so a binding check follows the reply.
    ASSERT_TRUE(waitFor([this] { return bindingChecks() > 0; }, "the binding check"));
    testing_support::HttpPeerRequest request;
    for (const auto& sent : http_.requests()) {
        // Keeps the last request with this path. The binding check goes to the same peer and may
        // come after it, so simply taking the newest request could pick the wrong one.
        request = sent.path == "/web/get/sale/pay/box" ? sent : request;
    }
    EXPECT_EQ(request.queryValue("uid"), kGuid);
    EXPECT_EQ(request.queryValue("gameid"), "41");
    // 32 characters are the length of an MD5 digest in hex. The value itself is not compared, only
    // that it stays out of the log.
    EXPECT_EQ(request.queryValue("token").size(), 32u);
    EXPECT_FALSE(log_.contains(request.queryValue("token")));
    EXPECT_FALSE(log_.contains(app::OFFER_KEY()));
}

// The check is sent after an empty reply and also after a failed one with status 500. Either a
// purchase just made or a first registration is enough to hold it back.
TEST_F(MonthCardRelief, TheBindingCheckFollowsEveryReplyButAPurchaseOrAFirstRegistration) {
    struct Case {
        const char* name;
        int status;
        bool afterPurchase;
        bool registered;
        bool checked;
    };
    for (const auto& c :
         {Case{"empty", 200, false, false, true}, Case{"failing", 500, false, false, true},
          Case{"after a purchase", 200, true, false, false},
          Case{"first registration", 200, false, true, false}}) {
        SCOPED_TRACE(c.name);
        lobby().userHasLogined = true;
        gBaseLogic->bRegiLogin = c.registered;
        http_.reply("/web/get/sale/pay/box", c.status, R"({"boxid":[]})", "application/json");
        // Requests of earlier cases stay in the peer's list, so each case counts from where the
        // last one ended.
        const std::size_t before = requestsFor("/web/get/sale/pay/box");
        const std::size_t checksBefore = bindingChecks();
        lobby().reqSaledOnceData(c.afterPurchase);
        ASSERT_TRUE(answered("/web/get/sale/pay/box", before + 1));
        // Only an expected check can be waited for. In the other cases the frames below give an
        // unwanted one time to turn up.
        if (c.checked) {
            ASSERT_TRUE(waitFor([&] { return bindingChecks() > checksBefore; }, "the check"));
        }
        frames(10);
        EXPECT_EQ(bindingChecks() > checksBefore, c.checked);
        // Both the empty list and the failed reply leave no box marked as sold.
        EXPECT_TRUE(lobby().saledPromotionBoxids.empty());
    }
}

}  // namespace
}  // namespace lobby_tests
