#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "platform/core/Json.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

// Values compared by their text, so that lists compare by content.
std::string text(const Value& v) {
    return qor::toJson(v).text;
}

class FeatureRequests : public LobbyTest {
  protected:
    FeatureRequests() {
        qorFW::loadLogEventDefine();
        session();
    }
    void flag(const char* name, bool on) {
        gBaseLogic->KDPluginManager->distributions.set(name, on);
    }
    // The texts of the key/value analytics events, in order.
    std::vector<std::string> analytics() {
        std::vector<std::string> texts;
        for (const auto& call : proxy_.proxy().callsOf("logEvent")) {
            texts.push_back(call.arguments[1] + " " + call.arguments[2]);
        }
        return texts;
    }
};

TEST_F(FeatureRequests, ThePeerDecodesEachRequestWithItsFields) {
    struct Case {
        const char* opcode;
        std::function<void(LobbyLogic&)> send;
        std::vector<std::pair<const char*, Value>> fields;
    };
    const Value players = Value::array({Value(777)});
    const std::vector<Case> cases = {
        {"pt_cl_get_continuous_game_award_req",
         [](LobbyLogic& l) { l.onSocketLoginAwardReq(); },
         {}},
        {"pt_cl_get_at_achieve_award_req",
         [](LobbyLogic& l) { l.newTaskAwardReq(108, 4); },
         {{"game_id_", 108}, {"index_", 4}}},
        {"pt_cl_synthesis_monkey_req",
         [](LobbyLogic& l) { l.synthesisMonkeyReq(3, 2); },
         {{"flag_", 3}, {"nMonkeyType_", 2}}},
        {"pt_cl_valid_identify_info_req",
         [](LobbyLogic& l) { l.validIdentifyInfoReq("110101199001011234", "张三"); },
         {{"identify_card_", "110101199001011234"}, {"name_", "张三"}}},
        {"pt_cl_get_achieve_award_req",
         [](LobbyLogic& l) { l.reqAchieveAwardReq(101); },
         {{"index_", 101}}},
        {"pt_cl_get_safe_data_req",
         [](LobbyLogic& l) { l.onSocketSafeDataReq(); },
         {{"ply_guid_", 10086}}},
        {"pt_cl_set_password_safe_req",
         [](LobbyLogic& l) { l.reqSocketSafeSetPassWord("pw", "13800000000"); },
         {{"ply_guid_", 10086}, {"password_", "pw"}, {"mobile_", "13800000000"}}},
        {"pt_cl_store_safe_amount_req",
         [](LobbyLogic& l) { l.onSocketSafeSaveMoney(3000); },
         {{"ply_guid_", 10086}, {"amount_", 3000}}},
        {"pt_cl_remove_safe_amount_req",
         [](LobbyLogic& l) { l.onSocketSafeRemoveMoney(2000, "pw"); },
         {{"ply_guid_", 10086}, {"amount_", 2000}, {"password_", "pw"}}},
        {"pt_cl_modify_password_safe_req",
         [](LobbyLogic& l) { l.onSocketSafeModifyPassword("old", "new"); },
         {{"ply_guid_", 10086}, {"old_password_", "old"}, {"new_password_", "new"}}},
        {"pt_cl_get_safe_history_req",
         [](LobbyLogic& l) { l.onSocketSafeHistory(); },
         {{"ply_guid_", 10086}}},
        {"pt_cl_get_ply_status_req",
         [](LobbyLogic& l) {
             l.pt_cl_get_ply_status_req(Value::record({{"guid", 777}}));
         },
         {{"players_", players}}},
        {"pt_cl_player_signature_req",
         [](LobbyLogic& l) {
             l.pt_cl_player_signature_req(
                 Value::record({{"flag", 1}, {"ply_guid", 0}, {"signature", "新签名"}}));
         },
         {{"flag_", 1}, {"ply_guid_", 0}, {"signature_", "新签名"}}},
        {"pt_cl_get_turntable_login_award_req",
         [](LobbyLogic& l) { l.pt_cl_get_turntable_login_award_req(); },
         {{"game_id_", 41}}},
        {"pt_cl_get_rank_list_mj_req",
         [](LobbyLogic& l) { l.pt_cl_get_rank_list_mj_req(2); },
         {{"type_", 2}}},
        {"pt_cl_get_rank_list_req",
         [](LobbyLogic& l) { l.onSocketGetRankList(1); },
         {{"type_", 1}, {"latitude_", -1}, {"longitude_", -1}}},
        {"pt_cl_get_unread_msg_req",
         [](LobbyLogic& l) { l.pt_cl_get_unread_msg_req_send(); },
         {{"snd_guid_", "1000"}, {"timestamp_", 0}}},
        {"pt_cl_get_merged_daily_task_data_req",
         [](LobbyLogic& l) { l.reqTaskListReq(); },
         {{"game_id_", Value::array({Value(41)})}, {"vesk_flag_", 0}}},
        {"pt_cl_get_merged_daily_task_award_req",
         [](LobbyLogic& l) { l.reqTaskAwardReq(5, 41); },
         {{"game_id_", 41}, {"index_", 5}}},
        {"pt_cl_get_merged_achieve_list_data_req",
         [](LobbyLogic& l) { l.reqSystemTaskListReq(); },
         {{"game_id_", Value::array({Value(41)})}, {"vesk_flag_", 0}}},
        {"pt_cl_get_merged_achieve_award_req",
         [](LobbyLogic& l) { l.reqSystemTaskAwardReq(7, 108); },
         {{"game_id_", 108}, {"index_", 7}}},
    };
    login();
    for (const auto& c : cases) {
        c.send(lobby());
        ASSERT_TRUE(waitForRequest(c.opcode)) << c.opcode;
        const Value got = received(c.opcode);
        for (const auto& [field, expected] : c.fields) {
            EXPECT_EQ(text(got[field]), text(expected)) << c.opcode << " " << field;
        }
    }
}

TEST_F(FeatureRequests, TheTaskListIsAskedOnlyWithTasksOpen) {
    login();
    flag("openTask", false);
    lobby().newTaskListReq(1);
    flag("openTask", true);
    lobby().newTaskListReq(1);
    ASSERT_TRUE(waitForRequest("pt_cl_get_at_achieve_list_req"));
    frames(5);
    EXPECT_EQ(peer_.count("pt_cl_get_at_achieve_list_req"), 1u);
    EXPECT_EQ(received("pt_cl_get_at_achieve_list_req")["type_"], Value(1));
}

TEST_F(FeatureRequests, ASynthesisLogsItsKindAndAsksForReloadedInfo) {
    lobby().bReloadBaseInfo = true;
    lobby().synthesisMonkeyReq(3, 2);
    EXPECT_FALSE(lobby().bReloadBaseInfo);
    const auto events = analytics();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].find("monkeyActiveSceneAction"), std::string::npos);
    EXPECT_NE(events[0].find("发送合成请求"), std::string::npos);
    EXPECT_NE(events[1].find("monkeyActive_synthesisType"), std::string::npos);
    EXPECT_NE(events[1].find("积分 + 100%成功"), std::string::npos);
}

TEST_F(FeatureRequests, AchievementAnswersFillOnlySlotsOneToTwentyOne) {
    listen("MSG_SOCK_pt_lc_get_achieve_list_ack");
    lobby().achieveListData = Value::table();
    lobby().achieveListData[5] = nested({{"index_", 104}});
    Value items = Value::table();
    for (const int index : {99, 100, 120, 121}) {
        items.push(nested({{"index_", index}}));
    }
    lobby().onSocketMessage(record("pt_lc_get_achieve_list_ack", {{"items_", items}}));
    EXPECT_EQ(lobby().achieveListData[1]["index_"], Value(100));
    EXPECT_EQ(lobby().achieveListData[21]["index_"], Value(120));
    EXPECT_EQ(lobby().achieveListData[5]["index_"], Value(104));
    EXPECT_EQ(lobby().achieveListData.length(), 1);
    EXPECT_TRUE(lobby().achieveListData[22].isNil());
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_get_achieve_list_ack").size(), 1u);
}

TEST_F(FeatureRequests, StatusAndRankAnswersArePassedOnAsEvents) {
    listen("MSG_Socket_pt_lc_get_ply_status_ack");
    listen("MSG_Socket_pt_lc_get_rank_list_mj_ack");
    lobby().onSocketMessage(record("pt_lc_get_ply_status_ack", {{"players_", Value::table()}}));
    lobby().onSocketMessage(record("pt_lc_get_rank_list_mj_ack", {{"ret_", 0}, {"type_", 2}}));
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_ply_status_ack").size(), 1u);
    ASSERT_EQ(heard("MSG_Socket_pt_lc_get_rank_list_mj_ack").size(), 1u);
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_rank_list_mj_ack")[0]["message"]["type_"], Value(2));
}

TEST_F(FeatureRequests, AWonTurntableAwardEndsInTheLobby) {
    qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    qor::miniGameManager->miniGameCfg.set(Value(108), nested({{"game_id", 108}}));
    lobby().showWelcomeScene();
    frames(3);
    EXPECT_TRUE(lobby().lobbyScene && lobby().lobbyScene->view);
    EXPECT_FALSE(lobby().isRetryGetMiniGameConfig);
    qor::miniGameManager.reset();
}

TEST_F(FeatureRequests, TurntableAnswersTakeTheirBranch) {
    struct Case {
        const char* name;
        const char* answer;
        bool firstLogin;
        bool turntableOn;
        int ret;
        bool eventRaised;
        bool awardAsked;
        bool retryMarked;
        bool welcomeWaiting;
    };
    const Case cases[] = {
        {"first login", "pt_lc_get_turntable_login_award_config_ack", true, true, 0, true, false,
         false, false},
        {"wheel on", "pt_lc_get_turntable_login_award_config_ack", false, true, 0, false, true,
         false, false},
        {"wheel off", "pt_lc_get_turntable_login_award_config_ack", false, false, 0, false, false,
         true, false},
        {"config refused", "pt_lc_get_turntable_login_award_config_ack", false, true, 1, false,
         false, true, false},
        {"award first login", "pt_lc_get_turntable_login_award_ack", true, true, 0, true, false,
         false, false},
        {"award won", "pt_lc_get_turntable_login_award_ack", false, false, 0, false, false, true,
         true},
        {"award refused", "pt_lc_get_turntable_login_award_ack", false, true, 2, false, false, true,
         false},
    };
    login();
    for (const auto& c : cases) {
        const std::string event = std::string("MSG_SOCK_") + c.answer;
        listen(event);
        const std::size_t heardBefore = heard(event).size();
        const std::size_t askedBefore = peer_.count("pt_cl_get_turntable_login_award_req");
        lobby().isRetryGetMiniGameConfig = false;
        lobby().bCurFirstLogin = c.firstLogin;
        flag("openTurnTable", c.turntableOn);
        log_.clear();
        lobby().onSocketMessage(record(c.answer, {{"ret_", c.ret}}));
        if (c.awardAsked) {
            EXPECT_TRUE(waitForRequest("pt_cl_get_turntable_login_award_req", askedBefore + 1))
                << c.name;
        }
        frames(3);
        EXPECT_EQ(heard(event).size() > heardBefore, c.eventRaised) << c.name;
        EXPECT_EQ(peer_.count("pt_cl_get_turntable_login_award_req") > askedBefore, c.awardAsked)
            << c.name;
        EXPECT_EQ(lobby().isRetryGetMiniGameConfig, c.retryMarked) << c.name;
        EXPECT_EQ(log_.contains("showWelcomeScene"), c.welcomeWaiting) << c.name;
    }
}

}  // namespace
}  // namespace lobby_tests
