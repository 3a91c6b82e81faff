// The private-room hub on the lobby logic: the node each answer chooses, the code field and its
// keypad on the virtual clock, the invite lookup and the join launch, the game modules' errors.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/ctrllers/SiRenPaiJuSceneCtrller.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "platform/scene/Label.h"
#include "platform/ui/ControlEvent.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::SiRenPaiJuScene;

// Bars separate entries, semicolons separate columns, and dashes separate the values of the room
// types. Type 1 is therefore a with bet 100, minimum 5000 and cost 1#2, and type 2 is b with bet
// 200, minimum 90000 and cost 3#4.
constexpr const char* kTexasExt =
    "privateConfig:name=a-b;base_bet=100-200;min_money=5000-90000;cost=1#2-3#4|"
    "privateRoomTimeList:600-1800";

// The id 301 is what an invite must name to find this server, and port 9301 is looked for again in
// the launch record. The server's own min_money_ of 100 is far below the room types' minimums, so
// the coin tests can tell which one was applied.
Value texasServer() {
    return Value::record({{"server_id_", 301},
                          {"game_id_", 54},
                          {"server_name_", "德州扑克"},
                          {"server_addr_", "127.0.0.1"},
                          {"server_port_", 9301},
                          {"min_money_", 100},
                          {"ext_param_", kTexasExt},
                          {"isLaiZi", 0},
                          {"needMoney", 0},
                          {"maxMoney", 0},
                          {"level", 1}});
}

// By default the invite points at the server above. Passing another id, such as 999, gives an
// answer that succeeds but names a server the lobby does not have.
Value invite(std::int64_t owner, int baseScore, int serverId = 301) {
    return Value::record({{"ret_", 0},
                          {"private_invite_", Value::record({{"server_id_", serverId},
                                                             {"owner_guid_", owner},
                                                             {"base_score_", baseScore},
                                                             {"game_id_", 54},
                                                             {"invite_code_", "123456"},
                                                             {"table_id_", 88}})}});
}

class PrivateRoomHub : public LobbyTest {
  protected:
    // The player starts with 10000 coins, which covers the 5000 of the first room type but not the
    // 90000 of the second. Tests that need other coins set them after opening the hub.
    PrivateRoomHub() {
        session();
        lobby().userData["ply_lobby_data_"] = Value::record({{"money_", 10000}});
        lobby().private_server_datas = Value::array({texasServer()});
    }
    std::shared_ptr<SiRenPaiJuScene> open() {
        lobby().showSiRenPaiJuScene();
        frames(5);
        const auto page = lobby().SiRenPaiJuLayer;
        return page ? std::dynamic_pointer_cast<SiRenPaiJuScene>(page->view) : nullptr;
    }
    // Answers are raised on the lobby logic as its socket messages, without passing through the
    // peer. Tests that only feed answers can therefore do without login().
    void answer(const char* name, const Value& message) {
        lobby().dispatchLogicEvent(std::string("MSG_SOCK_") + name, message);
        frames(2);
    }
    std::string label(SiRenPaiJuScene& hub, const char* name) {
        const auto shown = hub.memberAs<platform::Label>(name);
        return shown ? shown->string() : std::string();
    }
    // No popup reads as empty text, so comparing with "" also checks that none is shown.
    std::string popupText() {
        const auto box = popup("LobbyCommonPopupLayer");
        return box ? box->initParam["msg"].toText() : std::string();
    }
    void key(SiRenPaiJuScene& hub, int k, platform::ControlEvents event) {
        hub.onPressInputNum(k, event);
    }
    // A key counts as a press and a release inside it, so both events are sent for each digit. The
    // character minus '0' gives the key number, for example '7' gives 7.
    void typeCode(SiRenPaiJuScene& hub, const std::string& digits) {
        for (const char d : digits) {
            key(hub, d - '0', platform::CCControlEventTouchDown);
            key(hub, d - '0', platform::CCControlEventTouchUpInside);
        }
    }
    std::string currentPageName() {
        const auto page = gBaseLogic->sceneManager->currentPage;
        return page ? page->pageName : std::string();
    }
};

// The hub starts on node 0 and stays there until an answer comes. A failed answer leads to node 1,
// and a running room with its details leads to node 3.
TEST_F(PrivateRoomHub, OpensInLandscapeAsksForTheRoomAndEachAnswerChoosesANode) {
    login();
    const auto hub = open();
    ASSERT_TRUE(hub);
    EXPECT_EQ(gBaseLogic->currentState, Value("sirenpaiju"));
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_data_req"));
    EXPECT_EQ(hub->shownNode(), 0);

    answer("pt_lc_get_private_room_data_ack", Value::record({{"ret_", -1}}));
    EXPECT_EQ(hub->shownNode(), 1);
    // A base score of 15000 is shown with its double as 1.5W/3W, W being ten thousand. The table
    // time 90 is below the create time 100 and is read as minutes, which gives 1.5小时.
    const Value room = Value::record({{"game_id_", 54},
                                      {"invite_code_", "654321"},
                                      {"base_score_", 15000},
                                      {"table_time_", 90},
                                      {"create_time_", 100}});
    answer("pt_lc_get_private_room_data_ack",
           Value::record({{"ret_", 0}, {"status_", 0}, {"invite_info_", Value::array({room})}}));
    EXPECT_EQ(hub->shownNode(), 3);
    EXPECT_EQ(label(*hub, "roomLevelName"), "1.5W/3W 分房");
    EXPECT_EQ(label(*hub, "roomDuration"), "1.5小时");
    EXPECT_EQ(label(*hub, "shareCodeNum"), "654321");
    EXPECT_EQ(hub->inviteCode, "654321");
}

// With status_ 1 the room data alone does not choose the node: the hub first asks for the rebate
// with type_ 0, and that answer decides.
TEST_F(PrivateRoomHub, AnEndedRoomAsksForItsRebateWhichChoosesTheNode) {
    login();
    const auto hub = open();
    ASSERT_TRUE(hub);
    const Value room = Value::record({{"game_id_", 54}, {"invite_code_", "111222"}});
    answer("pt_lc_get_private_room_data_ack",
           Value::record({{"ret_", 0}, {"status_", 1}, {"invite_info_", Value::array({room})}}));
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_rebate_award_req"));
    EXPECT_EQ(received("pt_cl_get_private_room_rebate_award_req")["type_"], Value(0));
    EXPECT_EQ(received("pt_cl_get_private_room_rebate_award_req")["invite_code_"], Value("111222"));

    // Node 2 offers a reward and needs a successful answer of type 0 with a rebate above zero. A
    // rebate of 0 or a failed answer goes to node 1 without a box, and an answer of type 1 goes
    // back to node 1 and reports the collected reward.
    const struct {
        Value message;
        int node;
        const char* box;
    } cases[] = {
        {Value::record({{"ret_", 0}, {"type_", 0}, {"rebate_", 0}}), 1, ""},
        {Value::record({{"ret_", -1}, {"type_", 0}, {"rebate_", 500}}), 1, ""},
        {Value::record({{"ret_", 0}, {"type_", 0}, {"rebate_", 500}}), 2, ""},
        {Value::record({{"ret_", 0}, {"type_", 1}, {"rebate_", 500}}), 1, "领取成功"},
    };
    for (const auto& c : cases) {
        // A box left by an earlier case would otherwise be read as this case's text.
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
        answer("pt_lc_get_private_room_rebate_award_ack", c.message);
        EXPECT_EQ(hub->shownNode(), c.node) << c.message.toText();
        EXPECT_EQ(popupText(), c.box);
        if (c.node == 2) {
            EXPECT_EQ(label(*hub, "rewardCoinNum"), "500");
        }
    }
    // The count of 2 matters, because the hub already sent this request once when the room was
    // found to have ended.
    hub->onPressGetReward();
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_rebate_award_req", 2));
}

// The prompt sits in the field as ordinary text, so joining before typing must be refused. Of the
// seven digits typed the last one, 7, is dropped, and the zeros survive because the code is
// handled as text.
TEST_F(PrivateRoomHub, TheCodeFieldTakesSixDigitsAndJoinChecksThem) {
    login();
    const auto hub = open();
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->idCodeText(), "输入房间验证码");
    hub->onPressJiaRuPaiJu();
    EXPECT_EQ(popupText(), "请输入6位数字分享码");
    typeCode(*hub, "0000007");
    EXPECT_EQ(hub->idCodeText(), "000000");
    hub->onPressJiaRuPaiJu();
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_invite_info_req"));
    EXPECT_EQ(received("pt_cl_get_private_invite_info_req")["invite_code_"], Value("000000"));
}

// The key is held from time 0. The checks at 0.55, 0.65 and 0.75 s see six, five and four digits,
// so the first deletion falls near 0.6 s and the next ones 0.1 s apart. At 1.15 s the last digit
// is gone and the prompt is back, and further repeats must not eat into the prompt.
TEST_F(PrivateRoomHub, HoldingDeleteRepeatsFromHalfASecondAndStopsAtThePrompt) {
    const auto hub = open();
    ASSERT_TRUE(hub);
    typeCode(*hub, "123456");
    key(*hub, SiRenPaiJuScene::kDeleteKey, platform::CCControlEventTouchDown);
    // Frames of 50 ms: each check falls between two deletions.
    const struct {
        double seconds;
        const char* text;
    } steps[] = {{0.55, "123456"}, {0.1, "12345"},          {0.1, "1234"},
                 {0.3, "1"},       {0.1, "输入房间验证码"}, {0.5, "输入房间验证码"}};
    double at = 0;
    for (const auto& step : steps) {
        clock_.advance(step.seconds, 0.05);
        at += step.seconds;
        EXPECT_EQ(hub->idCodeText(), step.text) << at << " s";
    }
    // A release outside the key ends the hold as well, and deletes nothing more from the prompt.
    key(*hub, SiRenPaiJuScene::kDeleteKey, platform::CCControlEventTouchUpOutside);
    EXPECT_EQ(hub->idCodeText(), "输入房间验证码");
    typeCode(*hub, "12");
    // A short press takes one digit, "12" to "1". The second that follows would show a repeat that
    // was still running after the release.
    key(*hub, SiRenPaiJuScene::kDeleteKey, platform::CCControlEventTouchDown);
    key(*hub, SiRenPaiJuScene::kDeleteKey, platform::CCControlEventTouchUpInside);
    clock_.advance(1.0);
    EXPECT_EQ(hub->idCodeText(), "1");
}

TEST_F(PrivateRoomHub, AFailedLookupAfterTheMyTableJoinOffersARetry) {
    login();
    const auto hub = open();
    ASSERT_TRUE(hub);
    // The hub's opening request has to be counted first, because the retry below is recognised as
    // the second one.
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_data_req"));
    // The room is set directly, so the join can be pressed without a room answer having come in.
    hub->roomData = Value::record({{"invite_code_", "222333"}});
    hub->onPressJoin();
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_invite_info_req"));
    EXPECT_EQ(received("pt_cl_get_private_invite_info_req")["invite_code_"], Value("222333"));
    answer("pt_lc_get_private_invite_info_ack", Value::record({{"ret_", -1}}));
    // The failure clears this mark of a join from the player's own table. The next failed lookup,
    // at the end of the test, is then treated as a mistyped code and gets the plain text without a
    // retry.
    EXPECT_FALSE(hub->onPressMyTable);
    const auto box = hub->currentPopBox();
    ASSERT_TRUE(box);
    EXPECT_TRUE(treeHasText(*hub->rootNode, "房间已解散或已过期，点击确定重试"));
    box->call("onPressConfirm");
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_data_req", 2));

    answer("pt_lc_get_private_invite_info_ack", Value::record({{"ret_", -1}}));
    EXPECT_EQ(popupText(), "对应牌局不存在，请重新输入");
}

// Two refusals with different causes: an id missing from the server list, which is also logged,
// and a known server whose room type asks for more coins than the player has.
TEST_F(PrivateRoomHub, AnUnknownServerOrTooFewCoinsLaunchNothing) {
    const auto hub = open();
    ASSERT_TRUE(hub);
    answer("pt_lc_get_private_invite_info_ack", invite(777, 100, 999));
    EXPECT_EQ(popupText(), "对应牌局不存在，请重新输入");
    EXPECT_TRUE(log_.contains("server 999 is not a private-room server"));
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    // 5000 coins are needed at base score 100; the player has 10000, but 90000 at 200.
    answer("pt_lc_get_private_invite_info_ack", invite(777, 200));
    EXPECT_EQ(currentPageName(), "SiRenPaiJuScene");
    // The need-money offer: with no box for sale it says so.
    EXPECT_EQ(popupText(), "非常抱歉，暂无商品，请稍后再试");
}

// Base score 200 belongs to the second room type, whose minimum is 90000. Having exactly that much
// is enough, and one coin less brings the offer in place of the launch.
TEST_F(PrivateRoomHub, AJoinNeedsTheMinimumOfItsRoomTypeExactly) {
    const struct {
        std::int64_t coins;
        bool launched;
    } cases[] = {{90000, true}, {89999, false}};
    login();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        // The hub is opened anew for each case, since the first case ends on the loading screen.
        const auto hub = open();
        ASSERT_TRUE(hub);
        ASSERT_EQ(currentPageName(), "SiRenPaiJuScene");
        // Set once the hub is open, after every answer that fills the player record.
        lobby().userData["ply_lobby_data_"]["money_"] = c.coins;
        answer("pt_lc_get_private_invite_info_ack", invite(777, 200));
        frames(5);
        // rfind with position 0 tests for a prefix, so a page name with something after
        // LoadingScene still counts.
        EXPECT_EQ(currentPageName().rfind("LoadingScene", 0) == 0, c.launched) << currentPageName();
        EXPECT_EQ(popupText() == "非常抱歉，暂无商品，请稍后再试", !c.launched);
        gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    }
}

TEST_F(PrivateRoomHub, AJoinLaunchesTheTableThroughTheLoadingScreen) {
    // Owner 10086 at base score 200 launches with 10000 coins, although owner 777 is refused at
    // the same score and coins in the test above. The -100 must reach the record with its sign.
    const struct {
        std::int64_t owner;
        int baseScore;
    } cases[] = {{777, 100}, {10086, 200}, {777, -100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.baseScore);
        const auto hub = open();
        ASSERT_TRUE(hub);
        answer("pt_lc_get_private_invite_info_ack", invite(c.owner, c.baseScore));
        frames(5);
        const auto page = gBaseLogic->sceneManager->currentPage;
        ASSERT_TRUE(page);
        ASSERT_EQ(page->pageName.rfind("LoadingScene", 0), 0u) << page->pageName;
        const Value param = page->initParam;
        EXPECT_EQ(param["loadType"], Value(2));
        EXPECT_EQ(param["gameId"], Value(54));
        // The record combines three sources: the module chosen from the game id, the address of
        // server 301, and the code and table 88 from the invite.
        const Value record = param["socketConfigList"];
        EXPECT_EQ(record["gameModule"], Value("moduleTexasPoker"));
        EXPECT_EQ(record["base_bet_"], Value(c.baseScore));
        EXPECT_EQ(record["SocketConfig"]["socketPort"], Value(9301));
        EXPECT_EQ(record["room_param"]["inviteCode"], Value("123456"));
        EXPECT_EQ(record["room_param"]["joinParm"]["table_id_"], Value(88));
    }
}

// The four messages carry their text in different places: the error and the tip in info, the kick
// and the refused login inside initParam.
TEST_F(PrivateRoomHub, GameErrorsAndTipsShowTheirTexts) {
    const auto hub = open();
    ASSERT_TRUE(hub);
    lobby().dispatchLogicEvent("MSG_GAME_SOCKET_ERR", Value::record({{"info", "连接断开"}}));
    frames(2);
    EXPECT_EQ(popupText(), "连接断开");
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    lobby().dispatchLogicEvent(
        "MSG_GAME_SOCKET_KICK",
        Value::record({{"initParam", Value::record({{"type", -3}, {"msg", "被踢出"}})}}));
    frames(2);
    EXPECT_EQ(popupText(), "被踢出");
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    // Same type as the kick, but with needMoney set. The offer's text appears, not the message
    // 金币不足 that came along.
    lobby().dispatchLogicEvent(
        "MSG_GAME_SOCKET_NOLOGIN",
        Value::record({{"initParam",
                        Value::record({{"type", -3}, {"needMoney", 500}, {"msg", "金币不足"}})}}));
    frames(2);
    EXPECT_EQ(popupText(), "非常抱歉，暂无商品，请稍后再试");
    gBaseLogic->sceneManager->removePopUp("LobbyCommonPopupLayer");
    lobby().dispatchLogicEvent("MSG_GAME_TIP_MESSAGE", Value::record({{"info", "请稍候"}}));
    frames(2);
    EXPECT_EQ(popupText(), "请稍候");
}

}  // namespace
}  // namespace lobby_tests
