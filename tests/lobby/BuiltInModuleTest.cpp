#include <memory>
#include <string>

#include "app/BuiltInModules.h"
#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/scene/Label.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

constexpr const char* kModuleRes = QOR_RESOURCE_ROOT "/moduleDdzRes";

// Game 10's stand-in module started on a room served by a second peer.
class BuiltInModule : public LobbyTest {
  protected:
    BuiltInModule() {
        app::registerBuiltInModules();
        platform::Files::shared().addSearchPath(kModuleRes);
        pump_.addPoller([this] { room_.poll(); });
        session();
        lobby().userHasLogined = true;
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 20000}});
        lobby().roomsData =
            Value::array({nested({{"gameid", 10}, {"gameKind", 1}, {"gameModule", "moduleDdz"}})});
        Value servers = Value::table();
        servers.push(nested({{"game_id_", 10},
                             {"server_id_", 1001},
                             {"server_name_", "新手场"},
                             {"server_addr_", "127.0.0.1"},
                             {"server_port_", room_.port()},
                             {"min_money_", 0},
                             {"base_bet_", 100},
                             {"ext_param_", "roomIndex:0|level:1|gametype:0"}}));
        lobby().pt_lc_get_server_status_ack_handler(
            record("pt_lc_get_server_status_ack", {{"ret_", 0}, {"server_status_", servers}}));
        enterLobbyScene();
    }
    ~BuiltInModule() override { platform::Files::shared().removeSearchPath(kModuleRes); }

    void start() {
        lobby().realStartGame(lobby().findSockconfig(10, 0));
        ASSERT_TRUE(waitFor([this] { return room_.count("pt_cb_ddz_enter_room_req") == 1; },
                            "the enter request"));
    }
    std::shared_ptr<qorFW::BaseGameLogic> game() const { return gBaseLogic->gameLogic; }
    // The last enter request the room received.
    Value enterRequest() const {
        Value last;
        for (const auto& r : room_.received()) {
            if (r.record["opcode"].asText() == "pt_cb_ddz_enter_room_req") {
                last = r.record;
            }
        }
        return last;
    }

    testing_support::LobbyPeer room_;
};

TEST_F(BuiltInModule, ARoomStartSendsTheEnterRequestAndShowsTheRoomAndTheCoins) {
    start();
    // The room's server id comes from the room record the game was started with.
    const Value enter = enterRequest();
    EXPECT_EQ(enter["server_id_"].toNumber(), Value(1001));
    EXPECT_EQ(enter["ply_guid_"].toNumber(), Value(10086));
    ASSERT_TRUE(game());
    EXPECT_EQ(gBaseLogic->currentGame, "moduleDdz");
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInRealGame));
    const auto page = game()->gamePage;
    ASSERT_TRUE(page && page->view);
    frames(3);
    EXPECT_EQ(page->view->memberAs<platform::Label>("lblRoomName")->string(), "新手场");
    EXPECT_EQ(page->view->memberAs<platform::Label>("lblMoney")->string(), "20000");
}

// The game start and its check both choose the room the coins allow and enter it.
TEST_F(BuiltInModule, TheGameStartAndItsCheckEnterTheAffordableRoom) {
    for (const bool judged : {false, true}) {
        SCOPED_TRACE(judged ? "judgeIfStartGame" : "startGame");
        const std::size_t before = room_.count("pt_cb_ddz_enter_room_req");
        if (judged) {
            lobby().judgeIfStartGame(10, 0);
        } else {
            lobby().startGame(10, 0);
        }
        ASSERT_TRUE(waitFor([&] { return room_.count("pt_cb_ddz_enter_room_req") == before + 1; },
                            "the enter"));
        const Value enter = enterRequest();
        EXPECT_EQ(enter["server_id_"].toNumber(), Value(1001));
        EXPECT_EQ(gBaseLogic->currentGame, "moduleDdz");
        EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInRealGame));
    }
}

TEST_F(BuiltInModule, TheBackButtonLeavesForTheLobbyAndClosesTheConnection) {
    start();
    game()->gamePage->view->call("onPressBack");
    EXPECT_FALSE(gBaseLogic->gameLogic);
    EXPECT_EQ(lobby().loadingScene->initParam["loadType"], Value(1));
    EXPECT_TRUE(waitFor([this] { return !room_.connected(); }, "the closed connection"));
}

TEST_F(BuiltInModule, ARefusedRoomLeadsBackToTheLobby) {
    room_.refuseConnections();
    lobby().realStartGame(lobby().findSockconfig(10, 0));
    EXPECT_TRUE(waitFor([] { return !gBaseLogic->gameLogic; }, "the way back"));
    EXPECT_EQ(lobby().loadingScene->initParam["loadType"], Value(1));
}

TEST_F(BuiltInModule, AClosingRoomLeadsBackToTheLobby) {
    start();
    room_.dropConnections();
    EXPECT_TRUE(waitFor([] { return !gBaseLogic->gameLogic; }, "the way back"));
    EXPECT_EQ(lobby().loadingScene->initParam["loadType"], Value(1));
}

}  // namespace
}  // namespace lobby_tests
