/*
 * Walks the lobby's game list from end to end: the tile of game 10 opens its rooms, the first room
 * is entered, and two steps back lead to the main list at its earlier scroll position. The
 * fixture's web and lobby peers supply the game list and the server records, and one of those
 * records names the port of a further peer, which plays the room's game server. The replies are
 * registered after the start and before the first wait, and what is on screen is looked up anew at
 * each step.
 */
#include <functional>
#include <memory>
#include <string>

#include "ScenarioFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/ui/TableView.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"

namespace scenario_tests {
namespace {

// Serves both levels of the server status reply: each room's record carries 999, the reply around
// them its acknowledgement name.
Value withOpcode(Value r, const Value& opcode) {
    r["opcode"] = opcode;
    return r;
}

// Searches depth first and skips a hidden node with everything under it, so a match is visible up
// to the start node. Gives null for a null start or no match; of several equal names the first in
// child order wins.
std::shared_ptr<platform::Node> find(const std::shared_ptr<platform::Node>& node,
                                     const std::string& name) {
    if (!node || !node->isVisible()) {
        return nullptr;
    }
    if (node->name() == name) {
        return node;
    }
    for (const auto& child : node->children()) {
        if (auto found = find(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class RoomsRoad : public ScenarioTest {
  protected:
    RoomsRoad() {
        // Has the pump poll the room peer as well, so that the enter request can reach it while a
        // wait is running.
        pump_.addPoller([this] { room_.poll(); });
    }

    void serveRooms() {
        web_.reply("/official/web/get/smallgame/showlist", 200,
                   R"([{"game_id":10,"gameType":1,"game_module":"moduleDdz","game_name":"斗地主",)"
                   R"("displayName":"斗地主","version":"1.0.0.5","order":0,"orientation":1,)"
                   R"("version_files":{}}])",
                   "application/json");
        Value servers = Value::table();
        const int minimums[] = {0, 5000, 100000};
        // For i = 0 this gives server 1001 on room_'s port with no minimum; for i = 2 it gives
        // server 1003 on port 7214 with a minimum of 100000. Only the first record leads to room_.
        for (int i = 0; i < 3; ++i) {
            servers.push(withOpcode(
                Value::record({{"game_id_", 10},
                               {"server_id_", 1001 + i},
                               {"server_name_", i == 0 ? "新手场" : "房间"},
                               {"server_addr_", "127.0.0.1"},
                               {"server_port_", i == 0 ? room_.port() : 7212 + i},
                               {"min_money_", minimums[i]},
                               {"base_bet_", 100},
                               {"ext_param_", "roomIndex:" + std::to_string(i) + "|level:1"}}),
                999));
        }
        lobby_->onRequest("pt_cl_get_server_status_req",
                          {withOpcode(Value::record({{"ret_", 0}, {"server_status_", servers}}),
                                      "pt_lc_get_server_status_ack")});
    }
    std::shared_ptr<platform::Node> inView(const std::string& name) const {
        const auto page = currentPage();
        return page && page->view ? find(page->view->rootNode, name) : nullptr;
    }

    testing_support::LobbyPeer room_;
};

TEST_F(RoomsRoad, GameTensTileLeadsIntoARoomAndBackToTheRoomsAndTheMainList) {
    Start options;
    options.onlineParams = R"({"ver_code":6,"mainPushGameID":10,"openTask":1})";
    start(options);
    serveRooms();
    ASSERT_TRUE(waitFor([this] { return inLobby() && inView("tile_10") != nullptr; },
                        "the main list with game 10"));
    EXPECT_TRUE(inView("tile_54"));
    const auto list =
        std::dynamic_pointer_cast<platform::TableView>(currentPage()->view->tableView.lock());
    ASSERT_TRUE(list);
    // Kept for the comparison at the end, so it has to be read before the tap replaces the main
    // list by the rooms.
    const double mainOffset = list->contentOffset().y;

    tap(*inView("tile_10"));
    ASSERT_TRUE(waitFor([this] { return inView("sptRoomPic") != nullptr; }, "game 10's rooms"));
    EXPECT_EQ(gBaseLogic->inGamelist, 10);
    EXPECT_TRUE(inView("btnBackToMainLobby"));

    tap(*inView("sptRoomPic"));
    ASSERT_TRUE(waitFor([this] { return currentPageName() == "DdzGameScene"; }, "the room"));
    ASSERT_TRUE(waitFor([this] { return room_.count("pt_cb_ddz_enter_room_req") == 1; },
                        "the enter request"));
    EXPECT_EQ(memberText("lblRoomName"), "新手场");

    ASSERT_TRUE(currentPage()->view->call("onPressBack"));
    ASSERT_TRUE(waitFor([this] { return inLobby() && inView("sptRoomPic") != nullptr; },
                        "the rooms again"));
    // Going back to the rooms must also release the game's logic, not just change the page.
    EXPECT_FALSE(gBaseLogic->gameLogic);

    ASSERT_TRUE(currentPage()->view->call("onPressBackToMainLobby"));
    ASSERT_TRUE(waitFor([this] { return inView("tile_10") != nullptr; }, "the main list"));
    const auto again =
        std::dynamic_pointer_cast<platform::TableView>(currentPage()->view->tableView.lock());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->contentOffset().y, mainOffset);
}

}  // namespace
}  // namespace scenario_tests
