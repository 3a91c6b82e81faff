// The announcements popup and the push-notice dialog as the client opens them over the lobby,
// drawn and compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BasePage.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Adds nothing to the shared screen fixture; a type of its own gives these tests their own suite
// name in the test runner.
class PopupChainSnapshotTest : public render_test::ScreenTest {};

TEST_F(PopupChainSnapshotTest, TheAnnouncementsWithTheFirstNoticeOpen) {
    openLobby();
    Value notices = Value::table();
    // The three notices stand in falling order of their times, 2026-01-01, 2025-12-28 and
    // 2025-12-20. Their order and texts are part of the stored picture, so a change here needs a
    // new one.
    notices.push(Value::record(
        {{"anTitle", "新年活动"},
         {"anContent",
          "新年期间每天登录即可领取“新春红包”，连续登录七天还可获得“幸运大礼包”，奖励多多，"
          "快来参加吧……"},
         {"anTimeStr", "2026-01-01"}}));
    notices.push(Value::record(
        {{"anTitle", "系统维护"}, {"anContent", "例行维护。"}, {"anTimeStr", "2025-12-28"}}));
    notices.push(Value::record(
        {{"anTitle", "防骗提醒"}, {"anContent", "请认准官方客服。"}, {"anTimeStr", "2025-12-20"}}));
    // Set before the popup is asked for, since the call itself takes no list.
    lobby().NoticeList = notices;
    lobby().showLobbyAnnouncement();
    // Ends the test if the popup has not come up, so a bare lobby is not what gets compared.
    ASSERT_TRUE(waitForPopup("LobbyAnnouncementLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_announcement")));
}

TEST_F(PopupChainSnapshotTest, ThePushDialogsTextPage) {
    openLobby();
    Value items = Value::table();
    items.push(Value::record({{"pushNo", "once"},
                              {"pushType", 0},
                              {"type", 0},
                              {"title", "欢迎来到Tovenar城"},
                              {"content",
                               "新玩家首次登录即送“新手礼包”，快去大厅领取吧！每天参加活动还可赢取"
                               "游戏币，点击前往查看详情。"},
                              {"isEnter", 1}}));
    // The same table holds both kinds of entry: the message is pushed as a list item, while these
    // settings sit beside it under a name, with the text colour split into three channels.
    items["globalParms"] = Value::record({{"contentColor_r", 255},
                                          {"contentColor_g", 230},
                                          {"contentColor_b", 160},
                                          {"ctxbtnConfirm", "去看看"}});
    lobby().tuiSongData = items;
    lobby().showTuiSongZhanShi();
    ASSERT_TRUE(waitForPopup("TuiSongZhanShiLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("push_dialog_text")));
}

}  // namespace
