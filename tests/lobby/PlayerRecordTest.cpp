/*
 * Feeds server messages into the lobby logic and checks what they leave in the player's record and
 * which events the screens hear. A message enters through onSocketMessage and changes
 * lobby().userData or a neighbouring field; the listeners named with listen then put what they
 * hear into events_. Where a screen has to react, the tests look at the open popup. The
 * constructor fills in a small record of coins and items first, because several tests check that a
 * message leaves part of it alone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lobby/LobbyFixture.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

class PlayerRecord : public LobbyTest {
  protected:
    // The record starts with ten coins, held both as money_ and as the count of item 0, and with
    // four of item 80. Tests about one message can then tell an untouched value from one that was
    // overwritten.
    PlayerRecord() {
        session();
        lobby().userData["ply_lobby_data_"] = nested({{"ply_guid_", 10086}, {"money_", 10}});
        lobby().userData["ply_items_"] = Value::array(
            {nested({{"index_", 0}, {"num_", 10}}), nested({{"index_", 80}, {"num_", 4}})});
    }
    void push(const Value& message) { lobby().onSocketMessage(message); }
    // Lists the events across different names in the order they arrived, which heard cannot show
    // because it is asked for one name at a time.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& e : events_) {
            list.push_back(e["name"].asText());
        }
        return list;
    }
};

// The level is capped before it is stored, so 12 becomes 10 both in vipData and in the player's
// record, while the other numbers pass through unchanged. status_ goes from 0 to 1 along with it.
TEST_F(PlayerRecord, AVipPushAboveTenIsStoredAsTenAndMarksTheRecord) {
    listen("MSG_Socket_pt_lc_send_vip_data_change_not");
    lobby().userData["ply_vip_"] = nested({{"level_", 0}, {"status_", 0}});
    push(record("pt_lc_send_vip_data_change_not",
                {{"vipLevel", 12}, {"vipRate", 40}, {"nextVipneedMoney", 900}, {"param_", 2}}));
    EXPECT_EQ(lobby().vipData["vipLevel"], Value(10));
    EXPECT_EQ(lobby().vipData["nextVipneedMoney"], Value(900));
    EXPECT_EQ(lobby().userData["ply_vip_"]["level_"], Value(10));
    EXPECT_EQ(lobby().userData["ply_vip_"]["status_"], Value(1));
    EXPECT_EQ(heard("MSG_Socket_pt_lc_send_vip_data_change_not").size(), 1u);
}

TEST_F(PlayerRecord, AUserDataPushSetsTheLowMoneyBadgeBelowAThousandCoins) {
    listen("MSG_Socket_pt_lc_send_user_data_change_not");
    listen("MSG_Socket_pt_lc_get_relief_times_ack");
    const auto data = [](int money) {
        return record("pt_lc_send_user_data_change_not",
                      {{"ply_lobby_data_", nested({{"nickname_", "阿花"}, {"money_", money}})},
                       {"ply_items_", Value::array({nested({{"index_", 0}, {"num_", money}})})},
                       {"ply_vip_", nested({{"level_", 4}})}});
    };
    // One coin below the limit: 999 sets the badge and 1000 clears it. The nickname is copied up
    // from the nested lobby data to the top of the record, but the VIP level 4 in the same message
    // is not taken over and stays 0.
    push(data(999));
    EXPECT_EQ(lobby().freeCoinTips["lowMoneyTips"], Value(1));
    EXPECT_EQ(names(), std::vector<std::string>{"MSG_Socket_pt_lc_send_user_data_change_not"});
    EXPECT_EQ(lobby().userData["ply_nickname_"].asText(), "阿花");
    EXPECT_EQ(lobby().userData["ply_vip_"]["level_"], Value(0));

    // Emptied so that the next list of names covers the second push alone.
    events_.clear();
    push(data(1000));
    EXPECT_EQ(lobby().freeCoinTips["lowMoneyTips"], Value(0));
    // With enough money the relief event comes as well, ahead of the user data event and without a
    // message, so its listeners must cope with nil.
    EXPECT_EQ(names(), (std::vector<std::string>{"MSG_Socket_pt_lc_get_relief_times_ack",
                                                 "MSG_Socket_pt_lc_send_user_data_change_not"}));
    EXPECT_TRUE(heard("MSG_Socket_pt_lc_get_relief_times_ack").front()["message"].isNil());
}

TEST_F(PlayerRecord, AReloadWithoutGiftLeavesTheGiftItem) {
    listen("MSG_Socket_pt_lc_send_user_data_change_not");
    // The money is written in two places, the lobby data and the count of item 0, and the level
    // lands in param_2_. A gift_ of 0 does not overwrite the count of item 80, which stays at 4.
    push(record("pt_lc_reload_user_data_ack", {{"money_", 2500}, {"gift_", 0}, {"level_", 9}}));
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["money_"], Value(2500));
    EXPECT_EQ(lobby().userData["ply_lobby_data_"]["param_2_"], Value(9));
    EXPECT_EQ(lobby().getPropItemNum(0), 2500);
    EXPECT_EQ(lobby().getPropItemNum(80), 4);
    const auto heardEvents = heard("MSG_Socket_pt_lc_send_user_data_change_not");
    ASSERT_EQ(heardEvents.size(), 1u);
    // The event carries the lobby's own record and not a copy, so a listener that changes it
    // changes the player's data.
    EXPECT_TRUE(heardEvents.front().get("message").sameTable(lobby().userData));
}

TEST_F(PlayerRecord, ItemsTakeTheOrderOfTheirDescriptionsAndTheUndescribedGoLast) {
    gBaseLogic->gameItems = Value::array(
        {nested({{"index_", 80}, {"desc_", "礼物"}}), nested({{"index_", 1}, {"desc_", "喇叭"}})});
    lobby().userData["ply_items_"] =
        Value::array({nested({{"index_", 56}, {"num_", 1}}), nested({{"index_", 1}, {"num_", 2}}),
                      nested({{"index_", 80}, {"num_", 3}})});
    // The descriptions come in the order 80, 1 and the items in the order 56, 1, 80; the merge
    // gives 80, 1, 56. A matching description is attached as a list under itemsDesc, and item 56,
    // which has none, gets nil there.
    lobby().mergeItemsData(0);
    const Value items = lobby().userData["ply_items_"];
    ASSERT_EQ(items.length(), 3);
    EXPECT_EQ(items[1]["index_"], Value(80));
    EXPECT_EQ(items[2]["index_"], Value(1));
    EXPECT_EQ(items[3]["index_"], Value(56));
    EXPECT_EQ(items[2]["itemsDesc"][1]["desc_"].asText(), "喇叭");
    EXPECT_TRUE(items[3]["itemsDesc"].isNil());
    // An item the player does not own counts as 0, so callers need no check for a missing entry.
    EXPECT_EQ(lobby().getPropItemNum(67), 0);
    EXPECT_EQ(lobby().getItemNumBuyItemId(1), 2);
}

TEST_F(PlayerRecord, ItemDescriptionsWithoutAListKeepThePreviousOnesAndStillMerge) {
    gBaseLogic->gameItems = Value::array({nested({{"index_", 80}, {"desc_", "礼物"}})});
    push(record("pt_lc_item_config_not"));
    EXPECT_EQ(gBaseLogic->gameItems.length(), 1);
    // Item 80 started in second place. Finding it first shows that the merge ran with the
    // descriptions already held, although the message brought none.
    EXPECT_EQ(lobby().userData["ply_items_"][1]["index_"], Value(80));

    push(record("pt_lc_item_config_not",
                {{"item_descs_", Value::array({nested({{"index_", 0}, {"desc_", "金币"}})})}}));
    // The new list replaces the old one and is not added to it: the length stays 1, and item 0
    // moves to the front.
    EXPECT_EQ(gBaseLogic->gameItems.length(), 1);
    EXPECT_EQ(gBaseLogic->gameItems[1]["desc_"].asText(), "金币");
    EXPECT_EQ(lobby().userData["ply_items_"][1]["index_"], Value(0));
    EXPECT_TRUE(events_.empty());
}

TEST_F(PlayerRecord, FriendMessagesAlreadySeenLeaveTheNewMessageMark) {
    listen("MSG_SOCK_pt_lc_send_friend_msg_not");
    auto& preferences = platform::Preferences::shared();
    const Value message = record(
        "pt_lc_send_friend_msg_not",
        {{"content_",
          Value::array(
              {nested({{"snd_ply_guid_", 20001}, {"time_", 1700000000}, {"message_", "你好"}})})}});
    struct Case {
        const char* stored;
        int expected;
    };
    // A message is known by its sender and time, joined as "20001_1700000000". If that key is in
    // the stored record the mark stays 0; stored text that cannot be read as a record counts as
    // nothing seen and sets the mark to 1.
    for (const Case c :
         {Case{R"({"20001_1700000000": 1})", 0}, Case{"not json {", 1}, Case{"", 1}}) {
        lobby().hasNewMsg = 0;
        preferences.setText("mailMsg", c.stored);
        push(message);
        EXPECT_EQ(lobby().hasNewMsg, c.expected) << c.stored;
    }
    // The event goes out in all three cases, so the mark decides what is shown as new and not
    // whether the screens are told.
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_send_friend_msg_not").size(), 3u);
}

TEST_F(PlayerRecord, ABroadcastOfAnotherPlayerIsIgnoredAndOneOfThisPlayerReloads) {
    enterLobbyScene();
    // Set to true beforehand so that the reset done by the player's own broadcast can be seen, and
    // so that the ignored one can be shown to leave it alone.
    lobby().bForceExitGame = true;
    push(record("pt_lc_user_data_broadcast_msg_not",
                {{"ply_guid_", 20001}, {"message_", "别人的"}}));
    EXPECT_TRUE(lobby().bForceExitGame);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));

    // The session's id is a text, the wire's a number: the same account.
    lobby().userData["ply_lobby_data_"]["ply_guid_"] = kGuid;
    push(record("pt_lc_user_data_broadcast_msg_not",
                {{"ply_guid_", 10086}, {"message_", "已到账"}}));
    EXPECT_FALSE(lobby().bForceExitGame);
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"].asText(), "已到账");
}

TEST_F(PlayerRecord, ServerStatusPushesCopyTheOnlineCounts) {
    lobby().game_server_datas[108] =
        Value::array({nested({{"server_id_", 7}}), nested({{"server_id_", 8}})});
    push(record("pt_lc_get_server_status_not"));
    EXPECT_TRUE(lobby().game_server_datas[108][1]["online_player_num_"].isNil());
    // Server 8 is reported twice, with 31 and then 5 players, and the first count is the one kept.
    // Server 7 is not reported, so its count stays nil and does not become 0.
    push(record(
        "pt_lc_get_server_status_not",
        {{"server_status_", Value::array({nested({{"server_id_", 8}, {"online_num_", 31}}),
                                          nested({{"server_id_", 8}, {"online_num_", 5}})})}}));
    EXPECT_TRUE(lobby().game_server_datas[108][1]["online_player_num_"].isNil());
    EXPECT_EQ(lobby().game_server_datas[108][2]["online_player_num_"], Value(31));
    EXPECT_TRUE(events_.empty());
}

TEST_F(PlayerRecord, ASystemMessageShowsInTheCommonPopup) {
    enterLobbyScene();
    push(record("pt_bc_message_not", {{"type_", 0}, {"message_", "维护通知"}}));
    ASSERT_TRUE(popup("LobbyCommonPopupLayer"));
    EXPECT_EQ(popup("LobbyCommonPopupLayer")->initParam["msg"].asText(), "维护通知");
    push(record("pt_bc_message_not", {{"type_", 5}, {"message_", "x"}}));
    EXPECT_TRUE(lobby().userHasLogined == false);
}

TEST_F(PlayerRecord, ResettingTheRecordTellsTheScreens) {
    listen("MSG_Socket_UserData");
    // Both values are moved away from their defaults first, otherwise the checks after the reset
    // would pass even if it did nothing.
    lobby().userHasLogined = true;
    lobby().playerLevel = 12;
    lobby().resetUserInfo();
    EXPECT_FALSE(lobby().userHasLogined);
    EXPECT_EQ(lobby().userData["ply_nickname_"].asText(), "");
    EXPECT_EQ(lobby().userData["ply_vip_"]["level_"], Value(0));
    EXPECT_EQ(lobby().userData["ply_vip_"]["status_"], Value(0));
    EXPECT_EQ(lobby().face.asText(), "");
    EXPECT_EQ(lobby().playerLevel, 0);
    const auto heardEvents = heard("MSG_Socket_UserData");
    ASSERT_EQ(heardEvents.size(), 1u);
    // The event brings an empty table and not nil, so a listener can look up fields in it.
    EXPECT_TRUE(heardEvents.front()["message"].isTable());
    EXPECT_EQ(heardEvents.front()["message"].size(), 0u);
}

TEST_F(PlayerRecord, BackToTheLoginChoiceDropsARunningGame) {
    enterLobbyScene();
    auto game = std::make_shared<TestGameLogic>();
    game->resDir = folder_.file("game108");
    // Adds the game's folder to the search paths so that its removal can be observed. A path left
    // behind would let the next game or the lobby pick up files of the one that was dropped.
    platform::Files::shared().addSearchPath(game->resDir);
    gBaseLogic->gameLogic = game;
    gBaseLogic->onLogining = true;
    bool called = false;
    // The callback writes to a local variable by reference, which is sound because it has run by
    // the time the function returns, as the last check requires.
    lobby().reShowLoginScene(false, [&called] { called = true; });
    EXPECT_FALSE(gBaseLogic->gameLogic);
    const auto& paths = platform::Files::shared().searchPaths();
    EXPECT_EQ(std::find(paths.begin(), paths.end(), game->resDir), paths.end());
    EXPECT_FALSE(gBaseLogic->onLogining);
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateLogin));
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_TRUE(lobby().userData.empty());
    EXPECT_TRUE(called);
}

TEST_F(PlayerRecord, ALazyDownloadIsPassedOn) {
    listen("MSG_RES_LAZY_DOWNLOAD");
    const Value info = Value::record({{"ret", -11}, {"tag", "pkg"}});
    lobby().onLazyDownloadFinish(Value(-11), info);
    ASSERT_EQ(heard("MSG_RES_LAZY_DOWNLOAD").size(), 1u);
    // The same table is passed on, not a copy, so the code and the tag reach the listener exactly
    // as they were given.
    EXPECT_TRUE(heard("MSG_RES_LAZY_DOWNLOAD").front().get("message").sameTable(info));
}

TEST_F(PlayerRecord, TheCheapestCoinBoxIsTheFirstOfTheLowestPrice) {
    lobby().paymentItemList = Value::array(
        {nested({{"boxid", "b30"}, {"price", 30}}), nested({{"boxid", "b6a"}, {"price", 6}}),
         nested({{"boxid", "b6b"}, {"price", 6}}), nested({{"boxid", "big"}, {"price", 99999}})});
    // The prices are 30, 6, 6 and 99999. The two boxes at 6 tie and the earlier one, b6a, is
    // offered, so the order of the list settles ties.
    lobby().checkPropData(0);
    ASSERT_TRUE(lobby().lobbyConfirmPopupLayer);
    EXPECT_EQ(lobby().lobbyConfirmPopupLayer->initParam["boxInfo"]["boxid"], Value("b6a"));
    EXPECT_EQ(lobby().lobbyConfirmPopupLayer->initParam["popupType"], Value(0));
    // Let go by hand, or the popup from the first call would still be there and the last check
    // would say nothing about the second. The one added box has index 1, so asking for 2 finds no
    // match and opens no popup.
    lobby().lobbyConfirmPopupLayer.reset();
    lobby().addPaymentItemList = Value::array({nested({{"boxid", "p1"}, {"index", 1}})});
    lobby().checkPropData(2);
    EXPECT_FALSE(lobby().lobbyConfirmPopupLayer);
}

}  // namespace
}  // namespace lobby_tests
