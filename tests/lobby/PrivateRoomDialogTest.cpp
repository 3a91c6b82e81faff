// A created table: the create launch, the module's table report shown over the hub, and the
// created-table dialog's buttons with the game connection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/PrivateRoomCreate.h"
#include "moduleMarvessaLobby/views/PaiZhuoInfoDialog.h"
#include "moduleMarvessaLobby/views/SiRenPaiJuScene.h"
#include "platform/scene/Director.h"
#include "platform/scene/Label.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

namespace pr = moduleMarvessaLobby::privateRooms;
using moduleMarvessaLobby::PaiZhuoInfoDialog;
using moduleMarvessaLobby::SiRenPaiJuScene;

// A private-room module's logic that records the lobby's calls on it.
class RecordingTableLogic : public TestGameLogic {
  public:
    // The lambdas keep a reference to the vector, so it has to outlive this logic. Both append to
    // one list, so comparing the whole list checks the order of the calls and also that the other
    // call was not made.
    explicit RecordingTableLogic(std::vector<std::string>& calls) {
        defineOperation("closeeSocket", [&calls](const Value&) { calls.push_back("close"); });
        defineOperation("pt_cb_dismiss_private_table_req",
                        [&calls](const Value&) { calls.push_back("dismiss"); });
    }
};

// The dialog shows 90 for table_time_ as 1.5小时, since 90 / 60 is 1.5. The code is text, as the
// requests also carry it.
Value tableReport() {
    return Value::record({{"room_name_", "本地玩家"},
                          {"game_id_", 54},
                          {"game_rule_", 0},
                          {"base_score_", 100},
                          {"table_time_", 90},
                          {"create_time_", 1767225600},
                          {"invite_code_", "778899"}});
}

class PrivateRoomDialog : public LobbyTest {
  protected:
    PrivateRoomDialog() { session(); }
    // Null means that no hub page came up or that its view has another type, so callers assert on
    // the result before using it.
    std::shared_ptr<SiRenPaiJuScene> openHub() {
        lobby().showSiRenPaiJuScene();
        frames(5);
        const auto page = lobby().SiRenPaiJuLayer;
        return page ? std::dynamic_pointer_cast<SiRenPaiJuScene>(page->view) : nullptr;
    }
    // The logic the private-room start makes, given the create's listener.
    std::shared_ptr<RecordingTableLogic> madeLogic() {
        auto logic = std::make_shared<RecordingTableLogic>(calls_);
        // The exchange empties the slot before the hook runs, so one create serves one logic. A
        // second call without a new createPaiJu finds no hook and leaves its logic unconnected to
        // the lobby.
        const auto hook = std::exchange(gBaseLogic->onSiRenPaiJuLogicMade, nullptr);
        if (hook) {
            hook(logic);
        }
        gBaseLogic->gameLogic = logic;
        return logic;
    }
    // The event is raised on the table's logic, not on the lobby, so it reaches the hub just when
    // madeLogic() has passed that logic to a create's listener. The two frames let the dialog
    // appear before the test looks at it.
    void report(RecordingTableLogic& logic) {
        logic.dispatchEvent(
            Value::record({{"name", "MSG_INVITE_CODE_MESSAGER"}, {"message", tableReport()}}));
        frames(2);
    }
    std::vector<std::string> calls_;
};

// The state and the listener are checked straight after the call, before a frame runs, while the
// loading page gets five frames to come up. The minutes and the admission must arrive in the
// record as the numbers given, 30 and 10000.
TEST_F(PrivateRoomDialog, ACreateOpensTheLoadingScreenWithItsRecordAndLeavesAListener) {
    const Value server = Value::record({{"game_id_", 54},
                                        {"server_addr_", "127.0.0.1"},
                                        {"server_port_", 7254},
                                        {"ext_param_", "privateConfig:admission=10000"}});
    pr::createPaiJu("moduleTexasPoker", server,
                    {.roomName = "本地玩家",
                     .baseScore = 100,
                     .tableMinutes = 30,
                     .gameRule = 0,
                     .admission = 10000,
                     .initScore = Value()});
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInMiniGame));
    // The test stops here if the slot is empty, because the listener is the one link between this
    // create and the logic made later.
    ASSERT_TRUE(gBaseLogic->onSiRenPaiJuLogicMade);
    frames(5);
    const auto page = gBaseLogic->sceneManager->currentPage;
    ASSERT_TRUE(page);
    const Value record = page->initParam["socketConfigList"];
    EXPECT_EQ(record["gameModule"], Value("moduleTexasPoker"));
    EXPECT_EQ(record["room_param"]["createParm"]["admission"], Value(10000));
    EXPECT_EQ(record["room_param"]["createParm"]["tableTime_"], Value(30));
}

// The same report is sent twice, first with no hub open and then over one. The first must leave a
// log line with its code and nothing else to clean up.
TEST_F(PrivateRoomDialog, TheReportShowsTheDialogOverTheHubOrIsDroppedWithoutIt) {
    pr::createPaiJu("moduleTexasPoker", Value::record({{"game_id_", 54}}), {});
    const auto early = madeLogic();
    report(*early);
    EXPECT_TRUE(log_.contains("created table 778899: no hub on screen, report dropped"));

    // A second create is needed because the first madeLogic() took the listener out of its slot.
    pr::createPaiJu("moduleTexasPoker", Value::record({{"game_id_", 54}}), {});
    const auto logic = madeLogic();
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    report(*logic);
    ASSERT_TRUE(hub->infoDialog);
    EXPECT_EQ(hub->shownNode(), 3);
    const auto& dialog = *hub->infoDialog;
    // A missing label reads as empty text, so the comparison fails with a message and no null
    // pointer is followed.
    const auto text = [&dialog](const char* name) {
        const auto label = dialog.memberAs<platform::Label>(name);
        return label ? label->string() : std::string();
    };
    EXPECT_EQ(text("roomLevelName"), "青铜房");
    EXPECT_EQ(text("title"), "本地玩家");
    EXPECT_EQ(text("roomDuration"), "1.5小时");
    EXPECT_EQ(text("shareCodeNum"), "778899");
}

TEST_F(PrivateRoomDialog, JoinRemovesAsksTheRoomClosesTheConnectionThenLooksUp) {
    login();
    pr::createPaiJu("moduleTexasPoker", Value::record({{"game_id_", 54}}), {});
    const auto logic = madeLogic();
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    // Opening the hub sends this request by itself. Waiting for it here keeps it out of the names
    // counted from the next snapshot, where a second one is expected from the button.
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_data_req"));
    report(*logic);
    ASSERT_TRUE(hub->infoDialog);
    // requestsFrom(from) later lists the names that arrive after this point, so the comparison
    // covers their order and would show an extra request.
    const std::size_t from = peer_.receivedNames().size();
    hub->infoDialog->onPressJoin();
    // The dialog is gone as soon as the handler returns, with no frame in between, and the
    // connection has been closed by then too.
    EXPECT_FALSE(hub->infoDialog);
    EXPECT_EQ(calls_, std::vector<std::string>{"close"});
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_invite_info_req"));
    EXPECT_EQ(requestsFrom(from), (std::vector<std::string>{"pt_cl_get_private_room_data_req",
                                                            "pt_cl_get_private_invite_info_req"}));
    EXPECT_EQ(received("pt_cl_get_private_invite_info_req")["invite_code_"], Value("778899"));
}

// There is no login() here. A list holding just "close" proves that the dismiss operation was not
// called, while the dialog still goes and the hub moves to node 1.
TEST_F(PrivateRoomDialog, DismissWithoutConnectionSendsNothingAndShowsNodeOne) {
    pr::createPaiJu("moduleTexasPoker", Value::record({{"game_id_", 54}}), {});
    const auto logic = madeLogic();
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    report(*logic);
    ASSERT_TRUE(hub->infoDialog);
    hub->infoDialog->onPressDismiss();
    EXPECT_FALSE(hub->infoDialog);
    EXPECT_EQ(hub->shownNode(), 1);
    EXPECT_EQ(calls_, std::vector<std::string>{"close"});
}

TEST_F(PrivateRoomDialog, ASecondReportReplacesTheDialogWithItsMask) {
    login();
    pr::createPaiJu("moduleTexasPoker", Value::record({{"game_id_", 54}}), {});
    const auto logic = madeLogic();
    const auto hub = openHub();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_room_data_req"));
    // Counted before any dialog exists. After two reports the count may be one higher, which shows
    // that the first dialog went together with its mask.
    const std::size_t layers = hub->rootNode->children().size();
    report(*logic);
    const auto first = hub->infoDialog;
    ASSERT_TRUE(first);
    Value second = tableReport();
    second["invite_code_"] = "112233";
    // 30 stays under an hour and so is shown in minutes, where the first report's 90 became 1.5小时.
    // The changed code and duration tell the two dialogs apart.
    second["table_time_"] = 30;
    logic->dispatchEvent(
        Value::record({{"name", "MSG_INVITE_CODE_MESSAGER"}, {"message", second}}));
    frames(2);
    ASSERT_TRUE(hub->infoDialog);
    EXPECT_NE(hub->infoDialog, first);
    EXPECT_EQ(hub->rootNode->children().size(), layers + 1);
    EXPECT_EQ(hub->infoDialog->memberAs<platform::Label>("shareCodeNum")->string(), "112233");
    EXPECT_EQ(hub->infoDialog->memberAs<platform::Label>("roomDuration")->string(), "30分钟");

    // Closed, the dialog leaves the hub open to touches again.
    hub->infoDialog->onPressClose();
    EXPECT_FALSE(hub->infoDialog);
    EXPECT_EQ(hub->rootNode->children().size(), layers);
    pump_.run(1.5);
    // Taken just before the touch, so that the wait for lookups + 1 can be met by nothing but a
    // new lookup.
    const std::size_t lookups = peer_.count("pt_cl_get_private_invite_info_req");
    ASSERT_EQ(hub->shownNode(), 3);
    const auto button = hub->member("node3")->childByName("btnJoinMyTable");
    ASSERT_TRUE(button);
    const platform::Size size = button->contentSize();
    // Half the width and height is the middle in the button's own coordinates, and the dispatcher
    // is given the matching world point. Sending a real touch, not calling the handler, shows that
    // no leftover mask swallows it.
    const platform::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
    auto& touches = platform::Director::shared().touchDispatcher();
    touches.touchBegan(centre);
    touches.touchEnded(centre);
    ASSERT_TRUE(waitForRequest("pt_cl_get_private_invite_info_req", lookups + 1));
}

}  // namespace
}  // namespace lobby_tests
