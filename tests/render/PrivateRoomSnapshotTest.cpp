// The private-room hub as the client draws it, compared with its stored pictures (reviewed by
// eye once): the create and join node with a typed code, and the player's own table.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "platform/ui/ControlEvent.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class PrivateRoomSnapshotTest : public render_test::ScreenTest {
  protected:
    std::shared_ptr<moduleMarvessaLobby::SiRenPaiJuScene> openHub() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().showSiRenPaiJuScene();
        settle();
        // Without a lobby connection the hub's room request offers the login choice.
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        settle();
        const auto page = lobby().SiRenPaiJuLayer;
        return page ? std::dynamic_pointer_cast<moduleMarvessaLobby::SiRenPaiJuScene>(page->view)
                    : nullptr;
    }
    void settle() {
        for (int i = 0; i < 10; ++i) {
            clock_.frame(0.1);
        }
    }
    const platform::Image& screen() const { return renderer_->frame(); }
};

TEST_F(PrivateRoomSnapshotTest, TheCreateAndJoinNodeWithATypedCode) {
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    hub->setNode1();
    for (const int digit : {1, 2, 3}) {
        hub->onPressInputNum(digit, platform::CCControlEventTouchUpInside);
    }
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_hub_join")));
}

TEST_F(PrivateRoomSnapshotTest, ThePlayersOwnTable) {
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    hub->setNode3(Value::record({{"game_id_", 54},
                                 {"invite_code_", "654321"},
                                 {"base_score_", 15000},
                                 {"table_time_", 90},
                                 {"create_time_", 100}}));
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_hub_table")));
}

TEST_F(PrivateRoomSnapshotTest, TheKeypadOverTheHub) {
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    hub->setNode1();
    hub->onPressInput();
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_hub_keypad")));
}

}  // namespace
