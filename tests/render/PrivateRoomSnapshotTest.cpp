// The private-room screens as the client draws them, compared with their stored pictures
// (reviewed by eye once): the hub's nodes, the creation page, the dialog and the score log.
#include <gtest/gtest.h>

#include <memory>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/PaiZhuoInfoDialog.h"
#include "moduleMarvessaLobby/views/ScoreLogScene.h"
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

// Brings the client to the private-room hub and lets the screen come to rest. The tests then drive
// the views directly, and call settle() before comparing so that the frame read by screen() shows
// their last change.
class PrivateRoomSnapshotTest : public render_test::ScreenTest {
  protected:
    // Returns the hub's view, or null when the lobby holds no hub page or its view is of another
    // type; callers assert on the result before using it. The lobby scene comes first, with two
    // frames to get started, because the hub is opened from its logic.
    std::shared_ptr<moduleMarvessaLobby::SiRenPaiJuScene> openHub() {
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().showSiRenPaiJuScene();
        settle();
        // Without a lobby connection the hub's room request offers the login choice.
        gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
        // Frames have to run again after the removal, otherwise the last drawn frame could still
        // show the login choice.
        settle();
        const auto page = lobby().SiRenPaiJuLayer;
        return page ? std::dynamic_pointer_cast<moduleMarvessaLobby::SiRenPaiJuScene>(page->view)
                    : nullptr;
    }
    // Ten steps of 0.1 move the test clock on by 1.0 in all, in small frames and not one jump, so
    // actions spread over several frames can run.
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
    // The digits go straight to the key handler with the touch-up event, without opening the
    // keypad. Three digits leave the code unfinished next to the six-digit invite codes used
    // elsewhere in these tests.
    for (const int digit : {1, 2, 3}) {
        hub->onPressInputNum(digit, platform::CCControlEventTouchUpInside);
    }
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_hub_join")));
}

TEST_F(PrivateRoomSnapshotTest, ThePlayersOwnTable) {
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    // The table is handed to the node as a record, so no server reply is needed to fill it.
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
    // Opens the keypad by the handler of the input field, on the same node that the typed-code
    // test fills directly.
    hub->onPressInput();
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_hub_keypad")));
}

TEST_F(PrivateRoomSnapshotTest, TheCreatedTableDialogOverTheHub) {
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    // The result is asserted so that a dialog that was not made fails here, before the hub alone
    // is compared with the picture.
    ASSERT_TRUE(moduleMarvessaLobby::PaiZhuoInfoDialog::show(
        hub, Value::record({{"room_name_", "本地玩家"},
                            {"game_id_", 54},
                            {"game_rule_", 0},
                            {"base_score_", 100},
                            {"table_time_", 30},
                            {"create_time_", 1767225600},
                            {"invite_code_", "778899"}})));
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_created_dialog")));
}

TEST_F(PrivateRoomSnapshotTest, TheCreationPageOnATexasServer) {
    // Player and server data are in place before the hub and the creation page open, so both find
    // them from their first frame.
    lobby().userData["ply_lobby_data_"] = Value::record({{"money_", 123456}});
    lobby().userData["ply_items_"] =
        Value::array({Value::record({{"index_", 84}, {"num_", 12345}})});
    // In the parameter string a bar parts the two sections and semicolons part the fields of the
    // first. Names, base bets and admissions have five values each, split by dashes. Cost splits
    // by dashes into four pairs, 2#3, 4#6, 8#12 and 16#24, as many as the four room times.
    lobby().private_server_datas = Value::array(
        {Value::record({{"server_id_", 5401},
                        {"game_id_", 54},
                        {"server_name_", "德州扑克"},
                        {"ext_param_",
                         "privateConfig:name=a-b-c-d-e;base_bet=1-100-500-1000-5000;"
                         "admission=10000-10000-50000-100000-500000;cost=2#3-4#6-8#12-16#24|"
                         "privateRoomTimeList:1800-3600-5400-7200"}})});
    ASSERT_TRUE(openHub());
    lobby().showCreatePaiJu(Value());
    settle();
    // openHub() has already removed one login choice; it is removed again after this page opens,
    // and the second settle() draws the page without it.
    gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
    settle();
    ASSERT_TRUE(lobby().createPaiJuLayer);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_creation")));
}

// Makes one player's line of one game. Rows with the same code and time describe the same game, so
// a game of four players takes four rows.
Value logRow(const char* code, int time, int guid, const char* name, int score, int item) {
    return Value::record({{"invite_code_", code},
                          {"time_", time},
                          {"ply_guid_", guid},
                          {"ply_nickname_", name},
                          {"item_num_", score},
                          {"item_index_", item},
                          {"game_id_", 54},
                          {"game_name_", ""}});
}

TEST_F(PrivateRoomSnapshotTest, TheScoreLogWithALineOpen) {
    ASSERT_TRUE(openHub());
    // The player's own id matches one row in both games below, with a score of 300 in the first
    // and 0 in the second.
    lobby().userData["ply_lobby_data_"] = Value::record({{"ply_guid_", 20001}});
    lobby().showScoreLog();
    settle();
    gBaseLogic->sceneManager->removePopUp("LoginSelectedLayer");
    // The score log is held in the same lobby member as the creation page, so the cast below is
    // what proves that the right page is open.
    const auto page = lobby().createPaiJuLayer;
    ASSERT_TRUE(page);
    const auto log = std::dynamic_pointer_cast<moduleMarvessaLobby::ScoreLogScene>(page->view);
    ASSERT_TRUE(log);
    // 2026-01-01 08:00 and 18:00 in the test clock's time zone.
    log->showScoreLogList(Value::array({logRow("135790", 1767225600, 20002, "阿强", -100, 0),
                                        logRow("135790", 1767225600, 20001, "小明", 300, 0),
                                        logRow("135790", 1767225600, 20003, "小红", -200, 0),
                                        logRow("135790", 1767225600, 20004, "大刘", 0, 0),
                                        logRow("246801", 1767261600, 20001, "小明", 0, 75),
                                        logRow("246801", 1767261600, 20002, "阿强", 40, 75)}));
    // Acts on the first line, which exists only after the list has been shown.
    log->onPressLine(0);
    settle();
    EXPECT_TRUE(Snapshot::matches(screen(), golden("private_room_score_log")));
}

}  // namespace
