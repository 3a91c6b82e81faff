/*
 * These tests pass socket records straight to the lobby's message handler and judge it by the
 * events raised, the two trumpet histories, the player's items and what appears on screen. One
 * group feeds in broadcasts and checks how they are sorted, rewritten, filtered and stored. It
 * also sends one trumpet to the peer. The other group covers answers to a send, both failures and
 * a success for a player without the item. Heard events and the lobby's lists build up within a
 * test, so table rows measure against a count taken just before each message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "lobby/LobbyFixture.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/SceneManager.h"
#include "qorFW/config/PluginFixture.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

class Trumpets : public LobbyTest {
  protected:
    Trumpets() {
        session();
        listen("MSG_SOCK_pt_lc_trumpet_not");
    }
    // The level is fixed at 3, so a record from here qualifies for storing; a test that needs a
    // broadcast without one clears user_level_ afterwards.
    Value broadcast(const Value& guid, int game, const std::string& nickname,
                    const std::string& text) {
        return record("pt_lc_trumpet_not", {{"message_", text},
                                            {"ply_guid_", guid},
                                            {"game_id_", game},
                                            {"ply_nickname_", nickname},
                                            {"user_level_", 3}});
    }
    // The host configuration's filter words, read as the plugin manager reads them at start.
    void hostFilterWords(const std::string& words) {
        // The order matters: the folder has to exist before the file is written, and both the
        // search path and the file have to be in place before the plugin manager loads its
        // configuration.
        const std::string host = folder_.file("host");
        platform::Files::shared().makeFolder(host);
        platform::Files::shared().addSearchPath(host, true);
        // The stream is a temporary that closes at the end of this statement, so the whole plist
        // is on disk when the load below reads it.
        std::ofstream(host + "/config.plist")
            << config_tests::configPlist({{"trumpet_fliter_words", words}});
        gBaseLogic->KDPluginManager->loadConfigPlist();
    }
};

// Guid 0 gives type 0 and the official heading, game 0 gives type 1 and the system heading, and
// other senders get type 2 under their nickname. Nine characters of nickname are cut to six plus
// dots, while eight stay whole. A text starting with "<" loses its first six bytes: "<A1234" goes
// entirely, in "<A12中文" the cut falls inside 中 so that character goes too, and "<A好" has only five
// bytes, leaving nothing. An empty text is shown as eight spaces.
TEST_F(Trumpets, IntakeSortsAndRewritesEachBroadcast) {
    hostFilterWords("坏话|脏字");
    const struct {
        Value guid;
        int game;
        std::string nickname;
        std::string text;
        std::string shown;  // empty: dropped
        int type;
        bool self;
    } cases[] = {
        {0, 41, "", "【公告】欢迎", "【官方】：欢迎", 0, false},
        {5, 0, "", "维护通知", "【系统】：维护通知", 1, false},
        {5, 41, "阿强", "<A1234你好", "【阿强】：你好", 2, false},
        {5, 41, "一二三四五六七八九", "hi", "【一二三四五六...】：hi", 2, false},
        {5, 41, "一二三四五六七八", "hi", "【一二三四五六七八】：hi", 2, false},
        {10086, 41, "小明", "", "【小明】：        ", 2, true},
        {5, 41, "阿强", "<A好", "【阿强】：        ", 2, false},
        {5, 41, "阿强", "<A12中文", "【阿强】：文", 2, false},
        {5, 41, "阿强", "说坏话了", "", 0, false},
        {5, 41, "阿强", "有脏字", "", 0, false},
        {10086, 41, "小明", "the table is nil", "【小明】：the table is nil", 2, true},
    };
    for (const auto& c : cases) {
        const std::size_t before = heard("MSG_SOCK_pt_lc_trumpet_not").size();
        lobby().onSocketMessage(broadcast(c.guid, c.game, c.nickname, c.text));
        const auto events = heard("MSG_SOCK_pt_lc_trumpet_not");
        if (c.shown.empty()) {
            EXPECT_EQ(events.size(), before) << c.text;
            continue;
        }
        // This stops the test if no event was added, because back() would otherwise return the
        // event of an earlier row.
        ASSERT_EQ(events.size(), before + 1) << c.text;
        const Value got = events.back()["message"];
        EXPECT_EQ(got["message_"].toText(), c.shown) << c.text;
        EXPECT_EQ(got["type"], Value(c.type)) << c.text;
        EXPECT_EQ(got["bSelf"], Value(c.self)) << c.text;
    }
    // Eleven rows were sent and the two with filtered words were dropped, so nine records remain.
    EXPECT_EQ(lobby().trumpetList.length(), 9);

    // A host that leaves the words as one text.
    gBaseLogic->KDPluginManager->distributions.set("trumpetFilterWords", "坏话|脏字");
    // The first text holds only the second of the two words, so it is dropped only if the text is
    // split at the bar. The second shares 话 with a filtered word but contains neither, and
    // accounts for the one added event.
    const std::size_t before = heard("MSG_SOCK_pt_lc_trumpet_not").size();
    lobby().onSocketMessage(broadcast(5, 41, "阿强", "有脏字"));
    lobby().onSocketMessage(broadcast(5, 41, "阿强", "好话"));
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_trumpet_not").size(), before + 1);
}

// What a broadcast leaves behind: an event, and a stored record only when it carries a level.
TEST_F(Trumpets, MutedChatDropsPlayersAndALevellessBroadcastIsOnlyRaised) {
    // Muting applies to player broadcasts only: with the same setting, game 0 and guid 0 still get
    // through. The last row separates raising from storing, since it expects an event but no
    // growth in either list.
    const struct {
        const char* name;
        bool muted;
        Value guid;
        int game;
        bool level;
        bool raised;
        bool stored;
    } cases[] = {
        {"a player, chat open", false, 5, 41, true, true, true},
        {"a player, chat muted", true, 5, 41, true, false, false},
        {"the system, chat muted", true, 5, 0, true, true, true},
        {"the officials, chat muted", true, 0, 41, true, true, true},
        {"a player without a level", false, 5, 41, false, true, false},
    };
    auto& store = platform::Preferences::shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The key ends in the player's guid, so the setting belongs to one user. It is written for
        // every row, also when false, because the muted fourth row would otherwise silence the
        // fifth.
        store.setBoolean(std::string("isMsgOff_") + kGuid, c.muted);
        Value message = broadcast(c.guid, c.game, "阿强", "你好");
        if (!c.level) {
            // An empty Value overwrites the 3 that broadcast() put in.
            message["user_level_"] = Value();
        }
        const std::size_t heardBefore = heard("MSG_SOCK_pt_lc_trumpet_not").size();
        const std::int64_t listBefore = lobby().trumpetList.length();
        const std::int64_t arrayBefore = lobby().trumpetArray.length();
        lobby().onSocketMessage(message);
        EXPECT_EQ(heard("MSG_SOCK_pt_lc_trumpet_not").size(), heardBefore + (c.raised ? 1 : 0));
        EXPECT_EQ(lobby().trumpetList.length(), listBefore + (c.stored ? 1 : 0));
        EXPECT_EQ(lobby().trumpetArray.length(), arrayBefore + (c.stored ? 1 : 0));
    }
}

// With ios_review set, a player's broadcast raises nothing. Once it is cleared, the texts 0 to 24
// go in: trumpetList keeps the newest 20, so 0 to 4 are gone and its first entry is 5, while
// trumpetArray keeps all 25. The counts also show that the dropped broadcast was stored in
// neither.
TEST_F(Trumpets, ReviewModeAndTheListBound) {
    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    lobby().onSocketMessage(broadcast(5, 41, "阿强", "hi"));
    EXPECT_TRUE(heard("MSG_SOCK_pt_lc_trumpet_not").empty());
    gBaseLogic->KDPluginManager->distributions.set("ios_review", false);
    for (int i = 0; i < 25; ++i) {
        lobby().onSocketMessage(broadcast(5, 41, "阿强", std::to_string(i)));
    }
    EXPECT_EQ(lobby().trumpetList.length(), 20);
    EXPECT_EQ(lobby().trumpetList[1]["message_"].toText(), "【阿强】：5");
    EXPECT_EQ(lobby().trumpetArray.length(), 25);
}

TEST_F(Trumpets, TheSendAndItsAnswers) {
    enterLobbyScene();
    login();
    // The empty text goes first, so a request wrongly made for it would be counted by the time the
    // real one has arrived. The count of one below shows that it never left.
    lobby().SendTrumpetReq("");
    lobby().SendTrumpetReq("你好");
    ASSERT_TRUE(waitForRequest("pt_cl_trumpet_req"));
    const Value sent = received("pt_cl_trumpet_req");
    EXPECT_EQ(sent["type_"], Value(0));
    EXPECT_EQ(sent["message_"].toText(), "你好");
    EXPECT_EQ(sent["game_id_"], Value(41));
    EXPECT_EQ(peer_.count("pt_cl_trumpet_req"), 1u);

    listen("MSG_SOCK_pt_lc_trumpet_ack");
    // On success num_ is the new count of the trumpet item, which is second in the list. Lists
    // count from 1, and the coins in first place must keep their 5000.
    lobby().onSocketMessage(record("pt_lc_trumpet_ack", {{"ret_", 0}, {"num_", 1}, {"msg_", ""}}));
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_trumpet_ack").size(), 1u);
    EXPECT_EQ(lobby().userData["ply_items_"][2]["num_"], Value(1));
    EXPECT_EQ(lobby().userData["ply_items_"][1]["num_"], Value(5000));
    // Code -4 opens a popup with the lobby's own text, as msg_ is empty here, and raises no event:
    // the count heard stays at the one from the success.
    lobby().onSocketMessage(record("pt_lc_trumpet_ack", {{"ret_", -4}, {"num_", 1}, {"msg_", ""}}));
    frames(3);
    const auto shown = popup("LobbyCommonPopupLayer");
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->initParam["msg"].asText(), "发送失败，禁止聊天");
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_trumpet_ack").size(), 1u);
}

}  // namespace
}  // namespace lobby_tests

namespace lobby_tests {
namespace {

class TrumpetAnswers : public LobbyTest {
  protected:
    TrumpetAnswers() {
        session();
        listen("MSG_SOCK_pt_lc_trumpet_ack");
    }
    // Feeds the reply in directly, so no trumpet has to be sent first.
    void answer(int ret, int num = 1) {
        lobby().onSocketMessage(
            record("pt_lc_trumpet_ack", {{"ret_", ret}, {"num_", num}, {"msg_", ""}}));
    }
};

// Codes -2 and -3 have their own texts, while -1 and the unlisted 7 fall back to the unknown
// error. These tips are looked for in the current page's node tree, since no popup opens for them.
TEST_F(TrumpetAnswers, FailuresOtherThanAForbiddenChatShowTheirTipAndRaiseNothing) {
    enterLobbyScene();
    const struct {
        int ret;
        const char* tip;
    } cases[] = {
        {-2, "发送失败，喇叭用完了"},
        {-3, "发送失败，间隔时间太短"},
        {-1, "发送失败，未知错误"},
        {7, "发送失败，未知错误"},
    };
    for (const auto& c : cases) {
        answer(c.ret);
        frames(1);
        EXPECT_TRUE(treeHasText(*gBaseLogic->sceneManager->currentPage->view->rootNode, c.tip))
            << c.ret;
    }
    EXPECT_TRUE(heard("MSG_SOCK_pt_lc_trumpet_ack").empty());
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
}

// The only item is the coins, with index_ 0. The 7 in the answer must neither overwrite their 5000
// nor add an entry, and asking for the missing item gives 0 rather than failing.
TEST_F(TrumpetAnswers, ASuccessWithoutATrumpetItemChangesNoCountButIsHeard) {
    lobby().userData["ply_items_"] = Value::array({nested({{"index_", 0}, {"num_", 5000}})});
    answer(0, 7);
    EXPECT_EQ(heard("MSG_SOCK_pt_lc_trumpet_ack").size(), 1u);
    EXPECT_EQ(lobby().userData["ply_items_"].length(), 1);
    EXPECT_EQ(lobby().userData["ply_items_"][1]["num_"], Value(5000));
    EXPECT_EQ(lobby().getPropItemNum(1), 0);
}

}  // namespace
}  // namespace lobby_tests
