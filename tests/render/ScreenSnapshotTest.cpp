// The lobby's screens as the client opens them, drawn and compared with their stored pictures
// (reviewed by eye once). The resources hold layout documents and no pictures: every picture is
// a labelled placeholder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/LoadingScene.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

// Each test prepares the lobby's data, opens a screen and lets virtual time run before the
// comparison. Where a text or a member is checked as well, a failure tells wrong content from a
// mere difference in drawing.
class ScreenSnapshotTest : public render_test::ScreenTest {
  protected:
    // The loading screen of a page parameter, its tip the first of the list.
    void openLoading(Value param) {
        // The ASSERT checks below leave only this helper, which must return void for them; the
        // calling test carries on with the failure recorded.
        lobby().showLoadingScene(param);
        frames(2);
        const auto page = lobby().loadingScene;
        ASSERT_TRUE(page);
        const auto view = std::dynamic_pointer_cast<moduleMarvessaLobby::LoadingScene>(page->view);
        ASSERT_TRUE(view);
        // The screen picks its tips at random: the pictures show the first one.
        view->showLabelHint(app::LOADING_TIPS["DEFAULT"][1].toText());
        // The replaced hint needs one more frame to reach the picture.
        frames();
    }

    // The lobby of a logged-in player, the header filled as the lobby fills it from the
    // player record.
    std::shared_ptr<qorFW::BasePage> openLobbyOfAPlayer() {
        // Unlike openLobby() of the base class, this adds an item and a level to the player and
        // returns the page. Both are set before the event, whose own table is empty.
        lobby().showLobbyScene(Value::record({{"isFirstRun", true}}));
        frames(2);
        lobby().userData = Value::record(
            {{"ply_nickname_", "快乐的小明"},
             {"ply_lobby_data_", Value::record({{"money_", 1234567}})},
             {"ply_items_", Value::array({Value::record({{"index_", 56}, {"num_", 88}})})}});
        lobby().playerLevel = 12;
        lobby().dispatchLogicEvent("MSG_Socket_UserData", Value::table());
        frames(2);
        return lobby().lobbyScene;
    }

    // A member that is missing or is no label gives a marker text, so the comparison fails with a
    // readable message instead of a null access. The page and its view must exist.
    static std::string textOf(const std::shared_ptr<qorFW::BasePage>& page, const char* member) {
        const auto label = std::dynamic_pointer_cast<platform::Label>(page->view->member(member));
        return label ? label->string() : std::string("<no label>");
    }
};

TEST_F(ScreenSnapshotTest, TheSwitchScreenBackToTheLobbyWithATip) {
    openLoading(Value::record({{"loadType", 1}, {"moduleName", "moduleMarvessaLobby"}}));
    // The picture is only meaningful while the loading screen is still up, so the lobby must not
    // have opened during the few frames run so far.
    ASSERT_FALSE(lobby().lobbyScene);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("loading_screen")));
}

TEST_F(ScreenSnapshotTest, TheLoginChoiceOfAFirstStartOverTheLoginScreen) {
    openLoading(Value::record({{"loadType", 0}}));
    // The login choice opens by itself from the loading screen with loadType 0; nothing is tapped.
    ASSERT_TRUE(waitForPopup("LoginSelectedLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("login_choice")));
}

TEST_F(ScreenSnapshotTest, TheLobbySceneWithThePlayersHeader) {
    const auto page = openLobbyOfAPlayer();
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(page, "lblNickname"), "快乐的小明");
    // 1234567 divided by 10000 is 123.4567, and the header cuts it to one decimal: rounding would
    // show 123.5W.
    EXPECT_EQ(textOf(page, "lblMoneyNum"), "123.4W");
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_scene")));
}

// Three servers of game 10 differ in id, port, minimum and room index: the second is 1002 on port
// 7212 with a minimum of 5000 and "roomIndex:1|level:1".
TEST_F(ScreenSnapshotTest, GameTensRoomLevelWithItsRoomGroupsAndPlayerRows) {
    Value servers = Value::table();
    const int minimums[] = {0, 5000, 100000};
    for (int i = 0; i < 3; ++i) {
        servers.push(
            Value::record({{"game_id_", 10},
                           {"server_id_", 1001 + i},
                           {"server_name_", "房间"},
                           {"server_addr_", "127.0.0.1"},
                           {"server_port_", 7211 + i},
                           {"min_money_", minimums[i]},
                           {"base_bet_", 100},
                           {"ext_param_", "roomIndex:" + std::to_string(i) + "|level:1"}}));
    }
    // The reply goes straight to its handler, before the lobby is opened, so the server list is
    // already there when the scene is built.
    lobby().pt_lc_get_server_status_ack_handler(
        Value::record({{"ret_", 0}, {"server_status_", servers}}));
    Value players = Value::table();
    const char* names[] = {"一二三四五六七八", "小红", "阿强", "老王", "玩家五", "玩家六"};
    // Levels run 3, 6, 9 up to 18, and the first name is eight characters long, so the rows differ
    // in the width of their texts.
    for (int i = 0; i < 6; ++i) {
        players.push(Value::record({{"ply_guid_", 2001 + i},
                                    {"ply_nickname_", names[i]},
                                    {"level_", 3 + i * 3},
                                    {"game_id_", 10}}));
    }
    lobby().playerList = players;
    // This has to match the game_id_ of the servers and players above, and be set before the lobby
    // opens.
    gBaseLogic->inGamelist = 10;
    ASSERT_TRUE(openLobbyOfAPlayer());
    frames(3);
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_room_level")));
}

TEST_F(ScreenSnapshotTest, TheCommonPopupOnItsMaskOverTheLobby) {
    ASSERT_TRUE(openLobbyOfAPlayer());
    // A notice of the lobby server, shown as the lobby shows it.
    lobby().dispatchLogicEvent("MSG_SOCK_pt_lc_login_online_data_not",
                               Value::record({{"message_", "您已连续游戏3小时，请注意休息。"},
                                              {"is_binding_", 0},
                                              {"is_modal_", 1}}));
    ASSERT_TRUE(waitForPopup("LobbyCommonPopupLayer"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_common_popup")));
}

TEST_F(ScreenSnapshotTest, TheToastOverTheLobbyAfterItHasFadedIn) {
    ASSERT_TRUE(openLobbyOfAPlayer());
    lobby().showTips("恭喜您获得3000游戏币，明天记得再来哦！");
    // The clock moves a whole second so that the toast is past its fade; a picture taken earlier
    // would catch it half transparent.
    clock_.advance(1.0);
    EXPECT_TRUE(lobby().lobbyScene->view->member("QianDaoTips"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_toast")));
}

TEST_F(ScreenSnapshotTest, AScreenNotBuiltYetShowsItsNameAndACloseButton) {
    lobby().showLobbyScene();
    frames(2);
    lobby().showHelpScene2();
    frames(5);
    // The help screen replaces the lobby as a page of its own, so it is read from the scene
    // manager and not from lobbyScene.
    const auto page = gBaseLogic->sceneManager->currentPage;
    ASSERT_TRUE(page);
    EXPECT_EQ(textOf(page, "lblPageName"), "HelpScene");
    EXPECT_TRUE(Snapshot::matches(screen(), golden("placeholder_scene")));
}

}  // namespace
