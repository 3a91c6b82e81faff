// Private rooms from the lobby's game-54 tile: the hub, a table joined by its typed code and a
// Texas table created on the local lobby server, both started through the loading screen and the
// desktop's stand-in Texas module, and the created-table dialog's join and dismiss.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TexasPokerStandIn.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/views/CreatePaiJuLayer.h"
#include "moduleMarvessaLobby/views/PaiJuSlider.h"
#include "moduleMarvessaLobby/views/PaiZhuoInfoDialog.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "platform/scene/LabelBMFont.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::CreatePaiJuLayer;
using moduleMarvessaLobby::PaiZhuoInfoDialog;
using moduleMarvessaLobby::SiRenPaiJuScene;

constexpr const char* kTexasExt =
    "level:1|privateConfig:name=青铜-白银-黄金-钻石-皇冠;base_bet=1-100-500-1000-5000;"
    "admission=10000-10000-50000-100000-500000;min_money=5000-5000-20000-50000-200000;"
    "cost=2#3-4#6-8#12-16#24-32#48|privateRoomTimeList:1800-3600-5400-7200";

Value texasServer() {
    return Value::record({{"opcode", 999},
                          {"game_id_", 54},
                          {"server_id_", 5401},
                          {"server_name_", "德州扑克"},
                          {"server_addr_", "127.0.0.1"},
                          {"server_port_", 7254},
                          {"min_money_", 0},
                          {"base_bet_", 0},
                          {"ext_param_", kTexasExt}});
}

class PrivateRoomRoad : public ScenarioTest {
  protected:
    void SetUp() override {
        web_.reply("/official/web/get/game/config", 200,
                   R"([{"game_id":54,"version":"1.0.0.1","version_files":{}}])",
                   "application/json");
        start({});
        // The player holds gold diamonds for a table.
        lobby_->onRequest("pt_cl_verify_ticket_req", [](const Value& request) {
            Value answer = ticketAnswer(request, 0);
            answer["ply_items_"].value().push(Value::record({{"index_", 84}, {"num_", 10}}));
            return std::vector<Value>{answer};
        });
        lobby_->onRequest(
            "pt_cl_get_server_status_req",
            {opcodeRecord("pt_lc_get_server_status_ack",
                          {{"ret_", 0}, {"server_status_", Value::array({texasServer()})}})});
        // The player has no room yet; the server takes a moment to say so, so that a created
        // table's report comes first.
        lobby_->onRequest(
            "pt_cl_get_private_room_data_req",
            {opcodeRecord("pt_lc_get_private_room_data_ack",
                          {{"ret_", 0}, {"status_", 0}, {"invite_info_", Value::table()}})},
            0.5);
        lobby_->onRequest("pt_cl_get_private_invite_info_req", [](const Value& request) {
            return std::vector<Value>{opcodeRecord(
                "pt_lc_get_private_invite_info_ack",
                {{"ret_", 0},
                 {"private_invite_", Value::record({{"server_id_", 5401},
                                                    {"owner_guid_", 20002},
                                                    {"base_score_", 100},
                                                    {"game_id_", 54},
                                                    {"invite_code_", request["invite_code_"]},
                                                    {"table_id_", 7}})}})};
        });
        ASSERT_TRUE(waitFor(
            [this] {
                const Value game =
                    qor::privateRoomManager ? qor::privateRoomManager->getMiniGame(54) : Value();
                return inLobby() && tile() && game["versionReady"].isTrue();
            },
            "the lobby with the private-room tile and game 54 ready"));
    }
    std::shared_ptr<platform::Node> tile() const {
        const auto page = currentPage();
        return page && page->view ? platform::Node::findByName(page->view->rootNode, "tile_54")
                                  : nullptr;
    }
    std::shared_ptr<SiRenPaiJuScene> hub() const {
        const auto page = currentPage();
        return page && page->pageName == SiRenPaiJuScene::kPageName
                   ? std::dynamic_pointer_cast<SiRenPaiJuScene>(page->view)
                   : nullptr;
    }
    bool hubOnNode(int node) {
        return waitFor([this, node] { return hub() && hub()->shownNode() == node; },
                       "the hub on node " + std::to_string(node));
    }
    static void tapNamed(const qorFW::BaseView& view, const char* name) {
        const auto node = platform::Node::findByName(view.rootNode, name);
        ASSERT_TRUE(node) << name;
        tap(*node);
    }
    // The launch record that the loading screen hands the private-room module it starts after
    // the action (a join's: a create leaves its own listener on the module).
    Value launchedBy(const std::function<void()>& action) {
        auto record = std::make_shared<Value>();
        gBaseLogic->onSiRenPaiJuLogicMade =
            [record](const std::shared_ptr<qorFW::BaseGameLogic>& logic) {
                *record = logic->curSocketConfigList;
            };
        action();
        waitFor([record] { return record->isTable(); }, "the private-room module");
        return *record;
    }
    // The dialog over the hub once a created table is reported, and the hub's node then.
    std::shared_ptr<PaiZhuoInfoDialog> createTable(int& nodeAtDialog) {
        const auto shown = hub();
        if (!shown) {
            return nullptr;
        }
        tap(*shown->member("btnCreateTable"));
        if (!waitFor([this] { return currentPageName() == CreatePaiJuLayer::kPageName; },
                     "the creation page")) {
            return nullptr;
        }
        run(1);
        const auto page = std::dynamic_pointer_cast<CreatePaiJuLayer>(currentPage()->view);
        EXPECT_EQ(page->admissionSlider()->selected(), 2);
        EXPECT_EQ(page->memberAs<platform::LabelBMFont>("costMoneyValue")->string(), "2");
        tapNamed(*page, "btnCreate");
        std::shared_ptr<PaiZhuoInfoDialog> dialog;
        waitFor(
            [this, &dialog, &nodeAtDialog] {
                const auto back = hub();
                if (back && back->infoDialog) {
                    dialog = back->infoDialog;
                    nodeAtDialog = back->shownNode();
                }
                return dialog != nullptr;
            },
            "the created-table dialog");
        return dialog;
    }
    std::vector<std::string> requestsSince(std::size_t from) const {
        const auto names = lobby_->receivedNames();
        return {names.begin() + static_cast<std::ptrdiff_t>(from), names.end()};
    }
};

TEST_F(PrivateRoomRoad, TheTileOpensTheHubWhereCodesJoinAndTexasTablesAreCreated) {
    tap(*tile());
    ASSERT_TRUE(hubOnNode(1));
    EXPECT_EQ(platform::Director::shared().orientation(), platform::Orientation::Landscape);
    EXPECT_EQ(gBaseLogic->currentState, Value("sirenpaiju"));
    EXPECT_EQ(lobby_->count("pt_cl_get_private_room_data_req"), 1u);

    // A code typed on the keypad and joined.
    ASSERT_TRUE(hub()->call("onPressInput"));
    run(0.5);
    for (const char digit : std::string("135790")) {
        tap(*hub()->member(std::string("button") + digit));
    }
    EXPECT_EQ(memberText("idCode"), "135790");
    // A tap beside the keypad closes it.
    tapNamed(*hub(), "lblTitle");
    run(0.5);
    EXPECT_FALSE(hub()->member("keyboard")->isVisible());
    const Value join = launchedBy([this] { tapNamed(*hub(), "btnJoinByCode"); });
    ASSERT_TRUE(join.isTable());
    EXPECT_EQ(join["isErrjoin"], Value(1));
    EXPECT_EQ(join["SocketConfig"]["socketIp"], Value("127.0.0.1"));
    EXPECT_EQ(join["SocketConfig"]["socketPort"], Value(7254));
    EXPECT_EQ(join["SocketConfig"]["ext_param_"], Value(kTexasExt));
    EXPECT_EQ(join["server_name"], Value("德州扑克"));
    EXPECT_EQ(join["base_bet_"], Value(100));
    EXPECT_EQ(join["min_money_"], Value(0));
    EXPECT_EQ(join["level"], Value(1));
    for (const char* field : {"isLaiZi", "needMoney", "max_money_"}) {
        EXPECT_TRUE(join.has(field)) << field;
    }
    EXPECT_EQ(join["gameModule"], Value("moduleTexasPoker"));
    EXPECT_TRUE(join["room_param"]["isJoinSiRenPaiJu"].isTrue());
    EXPECT_EQ(join["room_param"]["inviteCode"], Value("135790"));
    EXPECT_EQ(join["room_param"]["joinParm"]["table_id_"], Value(7));
    ASSERT_TRUE(hubOnNode(1));
    EXPECT_EQ(logCount("moduleTexasPoker: no game server on the desktop"), 1u);

    // A Texas table created on admission stop 2, priced from the first of "2#3": the dialog
    // names the level of its base bet among the server's, the second.
    int node = 0;
    const auto dialog = createTable(node);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(node, 3);
    EXPECT_EQ(dialog->memberAs<platform::Label>("roomLevelName")->string(), "白银房");
    EXPECT_EQ(dialog->memberAs<platform::Label>("roomDuration")->string(), "30分钟");
    EXPECT_EQ(dialog->memberAs<platform::Label>("shareCodeNum")->string(),
              app::TexasPokerStandIn::kInviteCode);

    // Its join: the dialog goes, the room data is asked, the connection is closed, the code is
    // looked up, in this order; the lookup then starts the table.
    const std::size_t from = lobby_->receivedNames().size();
    const Value joined = launchedBy([this] {
        tapNamed(*hub(), "btnJoin");
        EXPECT_FALSE(hub()->infoDialog);
    });
    EXPECT_EQ(requestsSince(from), (std::vector<std::string>{"pt_cl_get_private_room_data_req",
                                                             "pt_cl_get_private_invite_info_req"}));
    EXPECT_EQ(joined["room_param"]["inviteCode"], Value(app::TexasPokerStandIn::kInviteCode));
    ASSERT_TRUE(hubOnNode(1));
}

TEST_F(PrivateRoomRoad, DismissingWithoutAConnectionSendsNothingAndShowsNodeOne) {
    tap(*tile());
    ASSERT_TRUE(hubOnNode(1));
    int node = 0;
    const auto dialog = createTable(node);
    ASSERT_TRUE(dialog);
    run(1);
    const std::size_t from = lobby_->receivedNames().size();
    // The mask under the dialog keeps the hub's buttons from the touch.
    tapNamed(*hub(), "btnScoreLog");
    run(1);
    EXPECT_EQ(currentPageName(), SiRenPaiJuScene::kPageName);
    EXPECT_TRUE(hub()->infoDialog);
    tapNamed(*hub(), "btnDismiss");
    run(2);
    EXPECT_FALSE(hub()->infoDialog);
    EXPECT_EQ(hub()->shownNode(), 1);
    EXPECT_TRUE(requestsSince(from).empty());
}

}  // namespace
}  // namespace scenario_tests
