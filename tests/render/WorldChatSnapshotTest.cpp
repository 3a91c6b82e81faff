// The world chat window in both layouts and the lobby's strip of world messages, drawn and
// compared with their stored pictures (reviewed by eye once).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScreenFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"
#include "support/Snapshot.h"

using qor::Value;
using testing_support::Snapshot;

namespace {

class WorldChatSnapshotTest : public render_test::ScreenTest {
  protected:
    // The lobby of a logged-in player who holds trumpets.
    void openLobbyWithTrumpets() {
        Value player = playerRecord();
        player["ply_items_"] = Value::array({Value::record({{"index_", 1}, {"num_", 8}})});
        openLobby(player);
    }
    void broadcast(const Value& guid, int game, const std::string& nickname,
                   const std::string& text) {
        lobby().onSocketMessage(Value::record({{"opcode", "pt_lc_trumpet_not"},
                                               {"message_", text},
                                               {"ply_guid_", guid},
                                               {"game_id_", game},
                                               {"ply_nickname_", nickname},
                                               {"user_level_", 3}}));
    }
    void storeChat() {
        broadcast(0, 41, "", "【公告】今晚十点停机维护一小时");
        broadcast(20001, 41, "森林里的阿强", "有人一起玩吗？（来自森林派对）");
        broadcast(10086001, 41, "快乐的小明", "我来了！");
        broadcast(20002, 41, "小红",
                  "今天手气特别好，连赢了五把，大家快来一起玩吧，房间里还有空位等着你们");
    }
};

TEST_F(WorldChatSnapshotTest, TheVerticalChatWithOwnOthersAndOfficialBubbles) {
    openLobbyWithTrumpets();
    storeChat();
    lobby().showWorldChannel(true);
    ASSERT_TRUE(waitForPopup("WorldChannel"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("world_chat_vertical")));
}

TEST_F(WorldChatSnapshotTest, TheHorizontalRowsOverALandscapeScreen) {
    openLobbyWithTrumpets();
    storeChat();
    // The switch hides the portrait scene for the game scene that would follow: the chat is shown
    // over the turned lobby instead.
    qorFW::setDisplayOrientation(platform::Orientation::Landscape);
    gBaseLogic->sceneManager->currentPage->scene.lock()->setVisible(true);
    frames(2);
    lobby().showWorldChannel();
    ASSERT_TRUE(waitForPopup("WorldChannel"));
    EXPECT_TRUE(Snapshot::matches(screen(), golden("world_chat_rows")));
}

TEST_F(WorldChatSnapshotTest, TheLobbysStripPassingAnOfficialBroadcast) {
    openLobbyWithTrumpets();
    broadcast(0, 41, "", "【公告】欢迎来到本地大厅，祝您游戏愉快！");
    for (int i = 0; i < 140; ++i) {
        clock_.frame(0.1);
    }
    EXPECT_TRUE(Snapshot::matches(screen(), golden("lobby_strip")));
}

}  // namespace
