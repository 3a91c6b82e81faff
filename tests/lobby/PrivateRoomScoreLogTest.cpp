// The private-room score log on the lobby logic: its request, the lines of the answer, opening
// and closing a line, and the way back to the hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/views/ScoreLogScene.h"
#include "platform/scene/LabelBMFont.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

using moduleMarvessaLobby::ScoreLogScene;

Value row(const char* code, int time, int guid, int score) {
    return Value::record({{"invite_code_", code},
                          {"time_", time},
                          {"ply_guid_", guid},
                          {"ply_nickname_", "p"},
                          {"item_num_", score},
                          {"item_index_", 0},
                          {"game_id_", 54},
                          {"game_name_", ""}});
}

class PrivateRoomScoreLog : public LobbyTest {
  protected:
    PrivateRoomScoreLog() {
        session();
        lobby().userData["ply_lobby_data_"] = Value::record({{"ply_guid_", 10086}});
    }
    std::shared_ptr<ScoreLogScene> open() {
        lobby().showSiRenPaiJuScene();
        frames(5);
        lobby().showScoreLog();
        frames(5);
        const auto page = lobby().createPaiJuLayer;
        return page ? std::dynamic_pointer_cast<ScoreLogScene>(page->view) : nullptr;
    }
};

TEST_F(PrivateRoomScoreLog, AsksForTenGamesAndShowsOneLinePerGame) {
    login();
    const auto log = open();
    ASSERT_TRUE(log);
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_game_log_req"));
    EXPECT_EQ(received("pt_cl_get_private_game_log_req")["count_"], Value(10));
    const Value results =
        Value::array({row("111111", 5, 1, 3), row("111111", 5, 2, -1), row("111111", 5, 10086, -2),
                      row("111111", 5, 4, 0), row("111111", 9, 10086, 0)});
    lobby().dispatchLogicEvent("MSG_SOCK_pt_lc_get_private_game_log_ack",
                               Value::record({{"results_", results}}));
    frames(2);
    ASSERT_EQ(log->cacheData.length(), 2);
    EXPECT_EQ(log->sortCacheData[1][1]["ply_guid_"], Value(10086));
    EXPECT_EQ(log->cacheData[1]["item_num_"], Value(-2));
    ASSERT_TRUE(log->list());
    EXPECT_EQ(log->list()->numberOfCells(), 2u);
}

TEST_F(PrivateRoomScoreLog, ALineOpensToItsRowsClosesOthersAndKeepsTheTopInPlace) {
    const auto log = open();
    ASSERT_TRUE(log);
    const Value results =
        Value::array({row("111111", 5, 1, 3), row("111111", 5, 2, -1), row("222222", 6, 1, 3),
                      row("222222", 6, 2, 1), row("222222", 6, 3, 1)});
    log->showScoreLogList(results);
    frames(1);
    const auto list = log->list();
    ASSERT_TRUE(list);
    const double top = list->contentOffset().y + list->container()->contentSize().height;
    log->onPressLine(0);
    EXPECT_EQ(log->lineHeight(0), 90 + 58 * 2);
    EXPECT_EQ(log->lineHeight(1), 90);
    EXPECT_EQ(list->contentOffset().y + list->container()->contentSize().height, top);
    log->onPressLine(1);
    EXPECT_EQ(log->lineHeight(0), 90);
    EXPECT_EQ(log->lineHeight(1), 90 + 58 * 3);
    log->onPressLine(1);
    EXPECT_EQ(log->lineHeight(1), 90);
    EXPECT_EQ(list->contentOffset().y + list->container()->contentSize().height, top);
}

TEST_F(PrivateRoomScoreLog, BackReturnsToTheHub) {
    const auto log = open();
    ASSERT_TRUE(log);
    log->onPressBack();
    frames(5);
    ASSERT_TRUE(gBaseLogic->sceneManager->currentPage);
    EXPECT_EQ(gBaseLogic->sceneManager->currentPage->pageName, "SiRenPaiJuScene");
}

}  // namespace
}  // namespace lobby_tests
