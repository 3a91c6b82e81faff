// The task popup, its bind hint and the free-coin popup drawn over the lobby and compared with
// their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Makes one task with a single award of 2000. Game 0 gets cond_ 105 and the other games get 1, so
// the game id alone decides the kind of condition.
Value task(std::int64_t game, std::int64_t index, const char* name, std::int64_t value,
           std::int64_t max, std::int64_t status, const char* desc) {
    return Value::record({{"game_id_", game},
                          {"type_", 1},
                          {"index_", index},
                          {"cond_", game == 0 ? 105 : 1},
                          {"value_", value},
                          {"max_", max},
                          {"status_", status},
                          {"name_", name},
                          {"desc_", desc},
                          {"vecAwards_", Value::array({Value::record({{"item_num_", 2000}})})}});
}

// Starts each test with a logged-in player in the lobby and phone binding closed through the
// plugin manager's distributions. A test that needs another setting changes it before it opens its
// popup.
class TaskSnapshotTest : public render_test::ScreenTest {
  protected:
    TaskSnapshotTest() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userHasLogined = true;
        lobby().userData = Value::record({{"ply_nickname_", "快乐的小明"},
                                          {"ply_guid_", "10086"},
                                          {"ply_lobby_data_", Value::record({{"money_", 800}})},
                                          {"ply_login_award2_", Value::record({{"today_", 1}})}});
        gBaseLogic->KDPluginManager->distributions.set("closeBindingPhone", true);
    }

    // Hides the function of the same name in ScreenTest, which is not virtual, so the tests here
    // use this one. A change to the timing there has to be made here as well.
    bool waitForPopup(const std::string& pageName) {
        for (int i = 0; i < 50 && !popup(pageName); ++i) {
            clock_.frame(0.1);
        }
        clock_.advance(1.0);
        return popup(pageName) != nullptr;
    }

    // Hides the base function in the same way and reads the same renderer frame.
    const platform::Image& screen() const { return renderer_->frame(); }
};

TEST_F(TaskSnapshotTest, TheTaskListWithTwoGroupsOpen) {
    // Shared data is replaced by an empty sdContent before the popup opens, so nothing left in it
    // can reach the picture.
    gBaseLogic->sharedData = Value::record({{"sdContent", Value::table()}});
    lobby().showTaskScene();
    ASSERT_TRUE(waitForPopup("TaskScene"));
    // The list arrives as a server reply once the popup is open. Five tasks over the game ids 108,
    // 0 and 10 cover 10 of 10 and 2 of 3 with status 0, and 5 of 5 with status 1.
    lobby().dispatchLogicEvent(
        "MSG_SOCK_pt_lc_get_at_achieve_list_ack",
        Value::record(
            {{"vecItems_", Value::array({task(108, 1, "森林派对十局", 10, 10, 0, "完成十局，奖励"),
                                         task(108, 2, "森林派对赢三局", 2, 3, 0, "赢三局，奖励"),
                                         task(108, 3, "森林派对五局", 5, 5, 1, "完成五局，奖励"),
                                         task(0, 1, "分享微信好友", 0, 1, 0, "分享给好友，奖励"),
                                         task(10, 1, "玩五局", 0, 5, 0, "完成五局，奖励")})}}));
    frames(3);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("task_list")));
}

TEST_F(TaskSnapshotTest, TheBindHint) {
    lobby().showTaskTips(Value::record(
        {{"msg", "您未绑定手机，为了保证您的帐户安全，请绑定手机，丰富大奖等着您！"}}));
    ASSERT_TRUE(waitForPopup("TaskTips"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("task_bind_hint")));
}

TEST_F(TaskSnapshotTest, FiveFreeCoinRows) {
    // Overrides the true set by the fixture's constructor, and must come before the popup is
    // shown.
    gBaseLogic->KDPluginManager->distributions.set("closeBindingPhone", false);
    lobby().monthCardStatus = Value::record({{"currentStatus", 0}, {"bVisible", true}});
    lobby().relief_times_ = 2;
    lobby().showLobbyFreeCoinLayer();
    ASSERT_TRUE(waitForPopup("LobbyFreeCoinLayer"));
    // The bind status follows as an event after the popup has opened, and three frames then let
    // the rows take in the reward of 50000.
    lobby().dispatchLogicEvent("MSG_get_bind_status",
                               Value::record({{"ret", 0}, {"bindReward", 50000}}));
    frames(3);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("free_coin_rows")));
}

}  // namespace
