// The safe box over the lobby as the client draws it, compared with its stored pictures
// (reviewed by eye once): the deposit tab with the balances, the withdraw tab under a result
// box, and the set-password dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/NewSafeScene.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class SafeBoxSnapshotTest : public render_test::ScreenTest {
  protected:
    // The safe box of a VIP player over the lobby, once its safe data has come.
    std::shared_ptr<moduleMarvessaLobby::NewSafeScene> openSafe(int bound) {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData = playerRecord(52000);
        lobby().userHasLogined = true;
        lobby().vipData = Value::record({{"vipLevel", 3}});
        lobby().showNewSafeScene();
        for (int i = 0; i < 10; ++i) {
            clock_.frame(0.1);
        }
        lobby().dispatchLogicEvent(
            "MSG_SOCK_pt_lc_get_safe_data_ack",
            Value::record({{"amount_", 300000}, {"money_", 52000}, {"isBindMobile_", bound}}));
        frames(2);
        const auto page = popup("NewSafeScene");
        return page ? std::dynamic_pointer_cast<moduleMarvessaLobby::NewSafeScene>(page->view)
                    : nullptr;
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            clock_.frame(0.1);
        }
    }
};

TEST_F(SafeBoxSnapshotTest, TheDepositTabWithTheBalances) {
    const auto view = openSafe(1);
    ASSERT_TRUE(view);
    view->onPressAdd();
    view->onPressAdd();
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("safe_box_deposit")));
}

TEST_F(SafeBoxSnapshotTest, TheWithdrawTabUnderAResultBox) {
    const auto view = openSafe(1);
    ASSERT_TRUE(view);
    view->onPressOut();
    view->updateOutLayer(0);
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("safe_box_withdraw_result")));
}

TEST_F(SafeBoxSnapshotTest, TheSetPasswordDialog) {
    const auto view = openSafe(0);
    ASSERT_TRUE(view);
    view->onPressGetPassword();
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("safe_box_set_password")));
}

}  // namespace
