/*
 * Plays whole ticket logins against the scripted peer and checks which requests follow, in which
 * order, and what the player sees. The cases cover the first login, a login after a drop, players
 * already seated in a game, refused and doubled answers, and the ways a connection can end. The
 * fixture fills the session record and starts the listener before any connection opens, since the
 * ticket request needs the first and the login event would otherwise be missed. Most tests wait
 * for a known last request and then run a few more frames, so that an unexpected extra request
 * shows up in the exact lists.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using Names = std::vector<std::string>;

class LoginScenario : public LobbyTest {
  protected:
    // Runs after the base constructor, which has already created the lobby logic that both calls
    // use.
    LoginScenario() {
        session();
        listen("MSG_Socket_UserData");
    }

    // A running game module with a game connection of its own.
    void runGame(const std::string& module) {
        auto game = std::make_shared<TestGameLogic>();
        // The game's connection goes to the same peer as the lobby's but is a separate socket, as
        // a seated player counts as in the game while its module has a connection.
        game->gameSocket =
            qorFW::SocketWrapper::create({}, "TcpSockets", peer_.socketConfig(), "game");
        gBaseLogic->gameLogic = game;
        gBaseLogic->currentGame = module;
    }
};

TEST_F(LoginScenario, FirstLoginSendsTheTicketAfterThePongAndTheFollowUpsInOrder) {
    enterLobbyScene();
    lobby().startLobbySocket(peer_.socketConfig());
    // The level request is the last of the follow-ups, so its arrival means the others have been
    // sent.
    ASSERT_TRUE(waitForRequest("pt_cl_get_player_level_req"));
    frames(5);

    // Passing true keeps the pings in the list; the other checks use the list without them.
    const auto all = peer_.receivedNames(true);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front(), "pt_ping");
    EXPECT_EQ(requestsFrom(0),
              (Names{"pt_cl_verify_ticket_req", "pt_cl_get_server_status_req",
                     "pt_cl_get_win_round_score_req", "pt_cl_get_user_signin_days_req",
                     "pt_cl_get_relief_times_req", "pt_cl_get_online_rank_list_mj_req",
                     "pt_cl_get_player_level_req"}));

    const Value ticket = received("pt_cl_verify_ticket_req");
    // The record holds the id as the text "10086", and the request carries it as a number.
    EXPECT_EQ(ticket["ply_guid_"], Value(10086));
    EXPECT_EQ(ticket["ply_nickname_"].asText(), "小明");
    EXPECT_EQ(ticket["ply_ticket_"].asText(), kTicket);
    EXPECT_EQ(ticket["game_id_"], Value(41));
    EXPECT_EQ(ticket["version_"], Value(1453392000));
    EXPECT_EQ(ticket["sex_"], Value(1));
    EXPECT_EQ(ticket["packet_name_"].asText(), "com.qorvath.lobby");
    EXPECT_EQ(ticket["ext_param_"].asText(), "");

    EXPECT_EQ(received("pt_cl_get_server_status_req")["game_id_"], Value(41));
    EXPECT_EQ(received("pt_cl_get_win_round_score_req")["ply_guid_"], Value(10086));
    const Value page = received("pt_cl_get_online_rank_list_mj_req");
    EXPECT_EQ(page["flag_"], Value(0));
    EXPECT_EQ(page["page_"], Value(0));
    EXPECT_EQ(page["type_"], Value(4));

    // One login raises one event, however many requests follow it.
    ASSERT_EQ(heard("MSG_Socket_UserData").size(), 1u);
    EXPECT_TRUE(lobby().bCurFirstLogin);
    EXPECT_EQ(lobby().userData["ply_nickname_"].asText(), "小明");
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["money_"], Value(5000));
    // The peer's answer says level 3 and status 1, yet the record shows 0 for both after the
    // login.
    EXPECT_EQ(lobby().userData["ply_vip_"]["level_"], Value(0));
    EXPECT_EQ(lobby().userData["ply_vip_"]["status_"], Value(0));
    EXPECT_FALSE(lobby().isLoginReq);
    EXPECT_TRUE(lobby().isGetOnlineParam);
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(LoginScenario, AReLoginAfterADropSendsTheTurntableRequestAndKeepsTheScreen) {
    enterLobbyScene();
    login();
    ASSERT_TRUE(waitForRequest("pt_cl_get_player_level_req"));
    frames(5);
    const auto page = gBaseLogic->sceneManager->currentPage;
    // Taken after the first login has settled, so the list from this position on starts with the
    // second ticket request.
    const std::size_t before = peer_.receivedNames().size();

    peer_.dropConnections();
    ASSERT_TRUE(waitFor([this] { return peer_.count("pt_cl_verify_ticket_req") == 2; },
                        "the second ticket login"));
    ASSERT_TRUE(waitForRequest("pt_cl_get_player_level_req", 2));
    frames(5);

    // Compared with the first login, the relief request is gone and the turntable request comes in
    // before the level request.
    EXPECT_EQ(requestsFrom(before),
              (Names{"pt_cl_verify_ticket_req", "pt_cl_get_server_status_req",
                     "pt_cl_get_win_round_score_req", "pt_cl_get_user_signin_days_req",
                     "pt_cl_get_online_rank_list_mj_req",
                     "pt_cl_get_turntable_login_award_config_req", "pt_cl_get_player_level_req"}));
    EXPECT_EQ(received("pt_cl_get_turntable_login_award_config_req")["game_id_"], Value(41));
    EXPECT_FALSE(lobby().bCurFirstLogin);
    // The same page object, not just a page of the same kind: the scene was not entered anew.
    EXPECT_EQ(gBaseLogic->sceneManager->currentPage, page);
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
    EXPECT_FALSE(log_.contains(kTicket));
}

struct SeatCase {
    int status;
    bool staysInGame;
};

// googletest finds this by argument lookup, so it has to stay in the namespace of the type. A
// failure then names the status instead of dumping bytes.
void PrintTo(const SeatCase& c, std::ostream* out) {
    *out << "status " << c.status << (c.staysInGame ? " stays" : " goes on");
}

class SeatedLogin : public LoginScenario, public ::testing::WithParamInterface<SeatCase> {};

// Seated with status 2, 3 or 5 while a game module runs with its connection, the player stays in
// the game: the login stops after the online-player list, and the popups of the hundred-player
// game close. Any other status goes on into the lobby.
TEST_P(SeatedLogin, OnlyAPlayerSeatedInTheRunningGameStaysThere) {
    const auto [status, staysInGame] = GetParam();
    enterLobbyScene();
    runGame("moduleMiniBaiRenNIUNIU");
    // Replaces the fixture's default answer and must come before the login, because the seat
    // status arrives with the ticket answer.
    peer_.onRequest("pt_cl_verify_ticket_req", {ticketAnswer(0, status)});
    // Any popup would do as a witness: it is closed when the player stays in the game and left
    // open when the login goes on.
    lobby().showLobbySetting();
    ASSERT_TRUE(popup("LobbySettingLayer"));

    login();
    // Waits for the last request expected in either case. Waiting for the level request of a
    // player who stays would run out of time.
    ASSERT_TRUE(waitForRequest(staysInGame ? "pt_cl_get_online_rank_list_mj_req"
                                           : "pt_cl_get_player_level_req"));
    // When the player stays, these frames give a wrongly sent level request time to arrive.
    frames(10);

    Names expected{"pt_cl_verify_ticket_req",       "pt_cl_get_server_status_req",
                   "pt_cl_get_win_round_score_req", "pt_cl_get_user_signin_days_req",
                   "pt_cl_get_relief_times_req",    "pt_cl_get_online_rank_list_mj_req"};
    if (!staysInGame) {
        expected.push_back("pt_cl_get_player_level_req");
    }
    EXPECT_EQ(requestsFrom(0), expected);
    EXPECT_EQ(popup("LobbySettingLayer") == nullptr, staysInGame);
    // The running game survives in both cases; going on into the lobby does not close it.
    EXPECT_TRUE(gBaseLogic->gameLogic);
}

// The statuses 0 to 6 run without a gap, so 4, which goes on between the staying 3 and 5, is
// covered as well.
INSTANTIATE_TEST_SUITE_P(SeatStatuses, SeatedLogin,
                         ::testing::Values(SeatCase{0, false}, SeatCase{1, false},
                                           SeatCase{2, true}, SeatCase{3, true}, SeatCase{4, false},
                                           SeatCase{5, true}, SeatCase{6, false}),
                         [](const auto& info) {
                             // Test names must be unique and made of letters, digits or
                             // underscores, for example Status4.
                             return "Status" + std::to_string(info.param.status);
                         });

TEST_F(LoginScenario, ARefusedTicketFillsNothingAndOpensTheLoginChoice) {
    enterLobbyScene();
    peer_.onRequest("pt_cl_verify_ticket_req", {ticketAnswer(-1)});
    // The login helper would fail here, as it waits for a login that a refusal does not bring.
    lobby().startLobbySocket(peer_.socketConfig());
    ASSERT_TRUE(
        waitFor([this] { return !lobby().isLoginReq && peer_.count("pt_cl_verify_ticket_req"); },
                "the refused answer"));
    frames(3);
    EXPECT_FALSE(lobby().userHasLogined);
    EXPECT_TRUE(lobby().userData["ply_lobby_data_"].isNil());
    EXPECT_TRUE(heard("MSG_Socket_UserData").empty());
    // After a refusal none of the follow-up requests may go out.
    EXPECT_EQ(requestsFrom(0), Names{"pt_cl_verify_ticket_req"});
    EXPECT_TRUE(log_.contains("the lobby refused the ticket login (ret_ -1)"));
    ASSERT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateLogin));

    // The player logs in again from there, on the same connection.
    peer_.onRequest("pt_cl_verify_ticket_req", {ticketAnswer()});
    gBaseLogic->onSessionResult(Value::record(
        {{"SessionResultCode", 0},
         {"sessionInfo",
          Value::record(
              {{"pid", kGuid}, {"nickname", "小明"}, {"ticket", kTicket}, {"sex", "1"}})}}));
    ASSERT_TRUE(waitFor([this] { return lobby().userHasLogined; }, "the second ticket login"));
    EXPECT_EQ(peer_.count("pt_cl_verify_ticket_req"), 2u);
    // The refusal left the socket open, so the second ticket travels over the first connection.
    EXPECT_EQ(peer_.connectionCount(), 1u);
}

TEST_F(LoginScenario, TwoAnswersToOneRequestActOnTheFirstOnly) {
    // Both answers are sent for one ticket request. The first clears isLoginReq, so the second
    // finds no login waiting and must not repeat the event or the follow-ups.
    peer_.onRequest("pt_cl_verify_ticket_req", {ticketAnswer(), ticketAnswer()});
    login();
    ASSERT_TRUE(waitForRequest("pt_cl_get_player_level_req"));
    frames(5);
    EXPECT_EQ(heard("MSG_Socket_UserData").size(), 1u);
    EXPECT_EQ(peer_.count("pt_cl_get_server_status_req"), 1u);
}

TEST_F(LoginScenario, TheLoginRewardDayIsKeptAsTheHighestSeen) {
    struct Case {
        int today;
        std::int64_t stored;
        std::int64_t expected;
        bool written;
    };
    // The larger of the stored and the new day is kept: 5 against a stored 7 leaves 7, and 5
    // against 3 writes 5. With nothing stored, day 2 writes nothing.
    for (const Case c : {Case{5, 7, 7, true}, Case{5, 3, 5, true}, Case{2, 0, 0, false}}) {
        auto& preferences = platform::Preferences::shared();
        // Erased in each round, so that the first case's 7 does not decide the second.
        preferences.erase("10086_days");
        if (c.stored > 0) {
            preferences.setInteger("10086_days", c.stored);
        }
        // The answer is handed in without a request, and an answer is acted on only while a login
        // is marked as waiting.
        lobby().isLoginReq = true;
        lobby().onSocketMessage(ticketAnswer(0, 0, c.today));
        EXPECT_EQ(preferences.has("10086_days"), c.written) << c.today;
        EXPECT_EQ(preferences.getInteger("10086_days", 0), c.expected) << c.today;
    }
    // An award day above 0 marks the reward popup as due.
    EXPECT_EQ(lobby().popupType_layer["isShowDengLuJiangLi"], Value(1));
}

// ---- losses ------------------------------------------------------------------------------------

TEST_F(LoginScenario, ALossShowsTheMaskWithoutGiveUpThenTheReopenLogsInAgain) {
    // A first registration: no binding check follows the login, whose end would remove the
    // wait mask, whoever showed it.
    gBaseLogic->bRegiLogin = true;
    enterLobbyScene();
    login();
    // Silenced before the drop: a ticket goes out after a pong, so the reopened connection stays
    // stuck and the mask can be watched.
    peer_.answerPings(false);
    peer_.dropConnections();
    ASSERT_TRUE(waitFor([] { return gBaseLogic->sceneManager->inBlockUI; }, "the wait mask"));
    const auto mask = gBaseLogic->sceneManager->blockUILayer();
    ASSERT_TRUE(mask);
    EXPECT_TRUE(treeHasText(*mask, "服务器断开，正在为您重连服务器，请稍候!"));
    EXPECT_TRUE(log_.contains("服务器断开，正在为您重连服务器，请稍候"));

    // The mask does not give up by itself while the connection stays silent.
    pump_.run(20);
    EXPECT_TRUE(gBaseLogic->sceneManager->inBlockUI);

    peer_.answerPings(true);
    ASSERT_TRUE(waitFor([this] { return peer_.count("pt_cl_verify_ticket_req") == 2; },
                        "the second ticket login"));
    // The second login itself takes the mask down, with no help from the test.
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
    EXPECT_FALSE(log_.contains(kTicket));
}

TEST_F(LoginScenario, AFinalCloseInTheLobbyEmptiesTheRecordAndSaysSo) {
    enterLobbyScene();
    login();
    peer_.refuseConnections();
    // Reopening has to fail for good before the socket is released, so this wait gets 60 seconds
    // and not the default 30.
    ASSERT_TRUE(waitFor([this] { return !lobby().lobbySocket; }, "the final close", 60));
    frames(2);

    EXPECT_EQ(lobby().otherplayin, 2);
    EXPECT_FALSE(lobby().userHasLogined);
    // The whole record is emptied, session fields included, not just the data that came with the
    // login.
    EXPECT_TRUE(lobby().userData.empty());
    const auto shown = popup("LobbyCommonPopupLayer");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->initParam["msg"].asText(), "网络断开，请检查网络");
    EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
    // In the lobby the message stands alone; a close during a mini game also opens the login
    // choice.
    EXPECT_FALSE(popup("LoginSelectedLayer"));
}

TEST_F(LoginScenario, AFinalCloseInAMiniGameClosesTheGameAndShowsTheLoginChoice) {
    enterLobbyScene();
    login();
    runGame("moduleMiniForest");
    // The state is set by hand because runGame does not touch it, and the close is handled by
    // state.
    gBaseLogic->currentState = qorFW::BaseLogic::stateInMiniGame;
    peer_.refuseConnections();
    ASSERT_TRUE(waitFor([this] { return !lobby().lobbySocket; }, "the final close", 60));
    frames(2);

    EXPECT_FALSE(gBaseLogic->gameLogic);
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateLogin));
    ASSERT_TRUE(popup("LoginSelectedLayer"));
    const auto shown = popup("LobbyCommonPopupLayer");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->initParam["msg"].asText(), "网络断开，请检查网络");
    const auto& open = gBaseLogic->sceneManager->popUps();
    // Both popups are open at once, and their order matters: the message comes after the login
    // choice in the list.
    EXPECT_EQ(open.front()->pageName, "LoginSelectedLayer");
    EXPECT_EQ(open.back()->pageName, "LobbyCommonPopupLayer");
}

TEST_F(LoginScenario, ASendWithoutConnectionLogsInInstead) {
    enterLobbyScene();
    // No connection was opened before this call. The lobby logic opens one itself, from the socket
    // configuration that the fixture points at the peer.
    lobby().sendLobbySocket(record("pt_cl_get_player_level_req"));
    ASSERT_TRUE(waitForRequest("pt_cl_get_player_level_req"));
    frames(5);
    // The request itself was dropped: the one level request is the login's own.
    EXPECT_EQ(requestsFrom(0).front(), "pt_cl_verify_ticket_req");
    EXPECT_EQ(peer_.count("pt_cl_get_player_level_req"), 1u);
}

TEST_F(LoginScenario, ASendAfterAKickOpensTheLoginChoice) {
    enterLobbyScene();
    login();
    // The peer pushes this without a request. Its text is empty, so the message checked below
    // comes from the client.
    peer_.push(record("pt_bc_message_not", {{"type_", 1}, {"message_", ""}}));
    ASSERT_TRUE(waitFor([this] { return !lobby().lobbySocket; }, "the kick"));
    frames(2);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"].asText(),
              "您的帐号已在其他地方登录");
    // The last event carries an empty message, which tells listeners that no player data is left.
    EXPECT_EQ(heard("MSG_Socket_UserData").back().get("message").size(), 0u);
    EXPECT_FALSE(lobby().userHasLogined);

    // Counted after the kick, so that the check below proves the send opened no new connection.
    // Without a kick the same send would have logged in by itself.
    const std::size_t connections = peer_.connectionCount();
    lobby().sendLobbySocket(record("pt_cl_get_player_level_req"));
    frames(5);
    EXPECT_FALSE(lobby().lobbySocket);
    EXPECT_EQ(peer_.connectionCount(), connections);
    EXPECT_TRUE(popup("LoginSelectedLayer"));
}

}  // namespace
}  // namespace lobby_tests
