// The activity scene's list in landscape, drawn and compared with its stored picture (reviewed
// by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/HuoDongScene.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class ActivitySnapshotTest : public render_test::ScreenTest {};

// Builds one row in the shape handed to showList. The title, both dates and the text differ per
// row, while the address and the sign are the same for each. The dates are ready-made text, not
// worked out from a clock.
Value activity(const char* title, const char* begin, const char* end, const char* text) {
    return Value::record({{"gaTitle", title},
                          {"gaBeginStr", begin},
                          {"gaEndStr", end},
                          {"gaContent", text},
                          {"gtUrt", "http://127.0.0.1:9090/official/activity/page"},
                          {"sign", "s"}});
}

TEST_F(ActivitySnapshotTest, TheActivityListWithThreeRows) {
    // The app starts in portrait; the scene turns the display.
    qorFW::setDisplayOrientation(platform::Orientation::Portrait);
    lobby().userHasLogined = true;
    lobby().showNoticeScene();
    // The page is read only after these ten frames. A null page, or a view of another type, then
    // stops the test at an ASSERT before showList is called through it.
    frames(10);
    const auto page = lobby().noticeScene;
    ASSERT_TRUE(page);
    const auto scene = std::dynamic_pointer_cast<moduleMarvessaLobby::HuoDongScene>(page->view);
    ASSERT_TRUE(scene);
    // The rows go straight to the view in push order, so the three expected in the picture are
    // exactly the ones built here.
    Value entries = Value::table();
    entries.push(
        activity("新年登录有礼", "2026.01.01", "2026.01.07", "活动期间每天登录即可领取新春红包。"));
    entries.push(activity("森林派对周赛", "2026.01.05", "2026.01.11",
                          "本周森林派对赢取金币最多的玩家获得大奖。"));
    entries.push(activity("充值返利", "2026.01.01", "2026.01.31", "单笔充值满30元返还10%游戏币。"));
    gBaseLogic->unblockUI();
    scene->showList(entries);
    // Frames run after showList so that the screen is drawn with the rows before it is compared.
    frames(3);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("activity_list")));
}

}  // namespace
