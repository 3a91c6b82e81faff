/*
 * Drives the lobby's way from a server list to a running game: status answers are parsed and
 * sorted into lists per game, a room is picked from them by type and coins, and a loading screen
 * or a message follows. Tests feed servers through status(), set the coins, call the lobby and
 * then read the loading screen's parameters or the popup. The lists, the coins and the game
 * catalogue live in the lobby object, while the mini-game manager, the preferences and the message
 * schema are shared globals. Servers and coins must therefore be set before a start is tried.
 */
#include <memory>
#include <string>

#include "lobby/LobbyFixture.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/RoomServerParsing.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace lobby_tests {
namespace {

namespace roomServers = moduleMarvessaLobby::roomServers;

// The port doubles as the server id, so a test can name a server by one number. A base bet of 0
// puts a server in the private list.
Value server(int gameId, int port, int minMoney, const std::string& ext, int baseBet = 100) {
    return nested({{"game_id_", gameId},
                   {"server_id_", port},
                   {"server_name_", "room"},
                   {"server_addr_", "127.0.0.1"},
                   {"server_port_", port},
                   {"min_money_", minMoney},
                   {"base_bet_", baseBet},
                   {"ext_param_", ext}});
}

// A game module that records the operations the lobby runs on it.
class RecordingGameLogic : public TestGameLogic {
  public:
    // Each operation just adds its name to calls, so a test can compare both which operations ran
    // and their order.
    RecordingGameLogic() {
        for (const char* name :
             {"showChangeTableTips", "pt_cb_change_table_req", "clearNotShowMatchTips",
              "showPlayer1Ready", "unscheduleReadyTable", "pt_cb_ready_req"}) {
            defineOperation(name, [this, name](const Value&) { calls.emplace_back(name); });
        }
    }
    std::vector<std::string> calls;
};

// The player holds 20000 coins unless a test changes that. In the catalogue gameKind 1 is a main
// game and 0 a mini-game.
class Rooms : public LobbyTest {
  protected:
    Rooms() {
        // A fresh manager for each test, dropped again in the destructor, so mini-game entries do
        // not reach the next test.
        qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
        session();
        lobby().userHasLogined = true;
        // Logged in without a connection: the lobby's task-list request would start a login.
        gBaseLogic->KDPluginManager->distributions.set("openTask", false);
        lobby().userData["ply_lobby_data_"] = nested({{"money_", 20000}});
        // The order counts: 101 is the first entry of kind 0 and so the fallback where no better
        // mini-game is found.
        lobby().roomsData = Value::array(
            {nested({{"gameid", 10}, {"gameKind", 1}, {"gameModule", "moduleDdz"}}),
             nested({{"gameid", 101}, {"gameKind", 0}, {"gameModule", "moduleYao"}}),
             nested({{"gameid", 103}, {"gameKind", 0}, {"gameModule", "moduleBjack"}}),
             nested({{"gameid", 114}, {"gameKind", 0}, {"gameModule", "moduleWater"}})});
    }
    ~Rooms() override { qor::miniGameManager.reset(); }

    void money(int coins) { lobby().userData["ply_lobby_data_"]["money_"] = coins; }
    // Hands a successful answer straight to the handler, without a connection. The handler is the
    // one that fills the lists, so tests call this before they choose a room. An empty argument
    // list gives an answer without servers.
    void status(std::initializer_list<Value> servers) {
        Value list = Value::table();
        for (const Value& s : servers) {
            list.push(s);
        }
        lobby().pt_lc_get_server_status_ack_handler(
            record("pt_lc_get_server_status_ack", {{"ret_", 0}, {"server_status_", list}}));
    }
    // A nil minimum leaves initparam out altogether, which is how an entry looks whose
    // configuration has not been received.
    void miniGame(int gameId, const Value& minMoney) {
        Value entry = nested({{"game_id", gameId}});
        if (!minMoney.isNil()) {
            entry["initparam"] = nested({{"min_money_", minMoney}, {"base_bet_", 100}});
        }
        qor::miniGameManager->miniGameCfg.set(Value(gameId), entry);
    }
    // Nil means that no loading screen opened, so tests use it to show that nothing was started.
    Value loadingParam() const {
        return lobby_->loadingScene ? lobby_->loadingScene->initParam : Value();
    }
    // The common popup shows the text; it is closed afterwards.
    bool messageShows(std::string_view text) {
        frames(2);
        const auto page = popup("LobbyCommonPopupLayer");
        const bool shown = page && page->view && treeHasText(*page->view->rootNode, text);
        // Removes all popups, whether the text was found or not, so an old box cannot satisfy a
        // later check.
        gBaseLogic->sceneManager->forceRemovePopUps();
        frames(2);
        return shown;
    }
};

// A bare laizi counts without a value, a repeated colon ends the value (1:9 gives 1), and empty
// items are skipped. A key must match exactly: " tax" with a leading space leaves needMoney at its
// default 0. A known key without a usable number clears its field to nil, as with "level" or
// "tax:abc".
TEST(RoomServerParse, ExtensionItemsSetTheirFieldsWithTheirQuirks) {
    struct Case {
        const char* ext;
        const char* field;
        Value expected;
    };
    // The last two rows use one text: the number with thirty digits does not fit and gives nil,
    // yet the level after it is still read.
    const Case cases[] = {
        {"roomIndex:2|level:3|tax:500|maxmoney:300000|gametype:1|laizi", "maxMoney", 300000},
        {"roomIndex:2|level:3|tax:500|maxmoney:300000|gametype:1|laizi", "isLaiZi", 1},
        {"roomIndex:-1", "roomIndex", 1},
        {"tax:1.5", "needMoney", 15},
        {"tax:abc", "needMoney", Value()},
        {" laizi |race", "isLaiZi", 2},
        {" tax:500", "needMoney", 0},
        {"||level:4||", "level", 4},
        {"level:1:9", "level", 1},
        {"level", "level", Value()},
        {":5", "level", 0},
        {"", "max_player_size", 1000},
        {"", "roomIndex", -1},
        {"tax:123456789012345678901234567890|level:2", "needMoney", Value()},
        {"tax:123456789012345678901234567890|level:2", "level", 2},
    };
    for (const Case& c : cases) {
        // A new server for each case, because parseExtParam writes its results into the table it
        // is given.
        Value s = server(10, 7211, 0, c.ext);
        roomServers::parseExtParam(s, true);
        EXPECT_EQ(s[c.field], c.expected) << c.ext << " " << c.field;
    }
}

TEST(RoomServerParse, GameSixteenSplitsAtCommasAndGameThirteenSwitchesTheRulesOn) {
    // For game 16 the comma separates the items. Split at bars, this text would be a single item
    // and the level would be lost.
    Value comma = server(16, 1, 0, "roomIndex:0,level:2");
    roomServers::parseExtParam(comma, true);
    EXPECT_EQ(comma["level"], Value(2));
    EXPECT_EQ(comma["roomIndex"], Value(0));
    Value thirteen = server(13, 1, 0, "isBao:0");
    // For game 13 the rules start switched on, so isMing is 1 without being named, while an
    // explicit isBao:0 still switches that one off.
    roomServers::parseExtParam(thirteen, true);
    EXPECT_EQ(thirteen["isMing"], Value(1));
    EXPECT_EQ(thirteen["isBao"], Value(0));
}

// A server needs a roomIndex for the public list of its game, and a base bet of 0 for the private
// list. So 802 is in both, 803 only in the private one, and 900 and 901 in neither.
TEST_F(Rooms, ServerStatusBuildsSortedPublicListsAndThePrivateList) {
    status({server(10, 800, 5000, "roomIndex:0"), server(10, 801, 5000, "roomIndex:0"),
            server(10, 802, 0, "roomIndex:1", 0), server(10, 803, 0, "level:1", 0),
            server(11, 900, 0, "level:1"), server(12, 901, 0, "")});
    const Value ten = lobby().game_server_datas.get(Value(10));
    ASSERT_EQ(ten.length(), 3);
    // Sorted by minimum, lowest first: 802 needs 0. 800 and 801 both need 5000, and the one sent
    // later stands first.
    EXPECT_EQ(ten[1]["server_port_"], Value(802));
    EXPECT_EQ(ten[2]["server_port_"], Value(801));
    EXPECT_EQ(ten[3]["server_port_"], Value(800));
    EXPECT_EQ(lobby().game_server_datas.get(Value(11)).length(), 0);
    ASSERT_EQ(lobby().private_server_datas.length(), 2);
    // Both lists hold the same table, not a copy, so a change made through one shows in the other.
    EXPECT_TRUE(Value(lobby().private_server_datas[1]).sameTable(ten[1]));
}

TEST_F(Rooms, AFailedStatusAnswerKeepsTheListsAndSaysSo) {
    enterLobbyScene();
    status({server(10, 800, 0, "roomIndex:0")});
    lobby().pt_lc_get_server_status_ack_handler(
        record("pt_lc_get_server_status_ack", {{"ret_", -1}}));
    EXPECT_TRUE(messageShows("服务器异常"));
    EXPECT_EQ(lobby().game_server_datas.get(Value(10)).length(), 1);
    // A successful answer without servers also leaves the earlier list in place.
    status({});
    EXPECT_EQ(lobby().game_server_datas.get(Value(10)).length(), 1);
}

// With 20000 coins room 7214 at 100000 is out of reach and 7215 has another type. 7211 is free to
// enter, so one of the two rooms at 5000 is taken, here 7213, which was sent later.
TEST_F(Rooms, RoomChoiceTakesTheDearestAffordableRoomOfTheType) {
    status({server(10, 7211, 0, "roomIndex:0|gametype:0"),
            server(10, 7212, 5000, "roomIndex:1|gametype:0|maxmoney:300000"),
            server(10, 7213, 5000, "roomIndex:1|gametype:0"),
            server(10, 7214, 100000, "roomIndex:2|gametype:0"),
            server(10, 7215, 0, "roomIndex:3|gametype:1")});
    const Value room = lobby().findSockconfig(10);
    EXPECT_EQ(room["SocketConfig"]["socketPort"], Value(7213));
    // Room 7213 names no maxmoney, and its field reads 0.
    EXPECT_EQ(room["maxMoney"], Value(0));
    EXPECT_EQ(room["gameModule"], Value("moduleDdz"));
    EXPECT_EQ(lobby().findSockconfig(10, 1)["SocketConfig"]["socketPort"], Value(7215));
    money(10);
    // A known game without a room of the type still gives a record, with -1 in place of the socket
    // configuration. A game without any list gives nil, so callers have to tell the two results
    // apart.
    EXPECT_EQ(lobby().findSockconfig(10, 2)["SocketConfig"], Value(-1));
    EXPECT_EQ(lobby().findSockconfig(10, 2)["min_money_"], Value(0));
    EXPECT_TRUE(lobby().findSockconfig(99).isNil());
}

// Both rooms have level 1 and a limit of 300000, so 300001 coins are one too many. No room has
// level 2, and that request ends in the configuration message.
TEST_F(Rooms, StartByLevelTakesTheLowerPortAndStopsTheRichPlayer) {
    status({server(10, 7213, 0, "roomIndex:0|level:1|maxmoney:300000"),
            server(10, 7212, 0, "roomIndex:0|level:1|maxmoney:300000")});
    enterLobbyScene();
    money(300001);
    lobby().startGameByGameid(10, 1, 0);
    EXPECT_TRUE(messageShows("亲，您的资产都超过本场次首富啦！是时候去更高级的场次过把瘾咯~"));
    EXPECT_EQ(lobby().game_server_datas.get(Value(10))[1]["server_port_"], Value(7212));
    lobby().startGameByGameid(10, 2, 0);
    EXPECT_TRUE(messageShows("服务器配置出错"));
}

TEST_F(Rooms, AnUnregisteredModuleFailsItsStartAndTheStateStays) {
    enterLobbyScene();
    const Value before = gBaseLogic->currentState;
    // No module was registered under this name. The start must fail before it changes the state or
    // sets a game logic.
    lobby().realStartGame(Value::record({{"gameModule", "moduleNobody"}}));
    EXPECT_TRUE(messageShows("游戏模块加载失败，请稍后重试"));
    EXPECT_EQ(gBaseLogic->currentState, before);
    EXPECT_FALSE(gBaseLogic->gameLogic);
}

// Without a room list the start and its check say the servers are down; without a room the
// coins allow they open the purchase offer, the check after entering the lobby.
TEST_F(Rooms, TheGameStartAndItsCheckStopWithoutARoomToEnter) {
    // judged picks the call: judgeIfStartGame when true, startGame when false. rooms adds one
    // server that is out of reach.
    struct Case {
        const char* name;
        bool judged;
        bool rooms;
        const char* message;  // nullptr: the purchase offer opens
    };
    const Case cases[] = {
        {"start, no list", false, false, "服务器可能因故障关闭，请稍后再试"},
        {"check, no list", true, false, "服务器可能因故障关闭，请稍后再试"},
        {"start, no affordable room", false, true, nullptr},
        {"check, no affordable room", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enterLobbyScene();
        // Clears the list of the case before, since a new status answer without servers would not.
        lobby().game_server_datas = Value::table();
        if (c.rooms) {
            // The minimum of 50000 is above the 20000 coins held, so the list exists but no room
            // can be entered.
            status({server(10, 7211, 50000, "roomIndex:0|gametype:0")});
        }
        // As when another full scene has replaced the lobby.
        lobby().lobbyScene = nullptr;
        // Blocks the input as a start in progress would, so the check below can see whether the
        // stop lifts it again.
        gBaseLogic->sceneManager->blockUI();
        if (c.judged) {
            lobby().judgeIfStartGame(10, 0);
        } else {
            lobby().startGame(10, 0);
        }
        // The check that ends in the purchase offer is left out here; in the three other cases the
        // block must be gone.
        if (!c.judged || c.message) {
            EXPECT_FALSE(gBaseLogic->sceneManager->inBlockUI);
        }
        EXPECT_FALSE(gBaseLogic->gameLogic);
        if (c.message) {
            EXPECT_TRUE(messageShows(c.message));
            continue;
        }
        frames(3);
        const auto shop = popup("ShopScene");
        ASSERT_TRUE(shop);
        EXPECT_EQ(shop->initParam["jumpMallType"], Value(1));
        // The check goes back to the lobby before it opens the shop, while the plain start leaves
        // the scene as it is.
        EXPECT_EQ(lobby().lobbyScene != nullptr, c.judged);
    }
}

// Game 17 is the main game that belongs to mini-game 106, so coming back to its server has to load
// 106. Both need a catalogue entry, and 106 a mini-game entry as well.
TEST_F(Rooms, ReEntryOfAGameSeventeenServerStartsGame106) {
    lobby().roomsData.push(nested({{"gameid", 17}, {"gameKind", 1}, {"gameModule", "moduleMj"}}));
    lobby().roomsData.push(nested({{"gameid", 106}, {"gameKind", 0}, {"gameModule", "moduleMj"}}));
    status({server(17, 1700, 0, "roomIndex:0")});
    miniGame(106, 0);
    enterLobbyScene();
    lobby().closeGameErr = 1;
    lobby().reEnterGame(17, 1700);
    EXPECT_EQ(loadingParam()["gameId"], Value(106));
    EXPECT_EQ(loadingParam()["socketConfigList"]["gameModule"], Value("moduleMj"));
    // The server stays in the list of game 17, but its own game_id_ has been rewritten to 106.
    EXPECT_EQ(lobby().game_server_datas.get(Value(17))[1]["game_id_"], Value(106));
    EXPECT_EQ(lobby().closeGameErr, 0);
}

// No server matches 4242, so the loading screen leads back with loadType 1. The message waits for
// half a second: none at 0.3, shown at 0.7.
TEST_F(Rooms, ReEntryWithoutAServerGoesBackAndTellsHalfASecondLater) {
    enterLobbyScene();
    lobby().reEnterGame(10, 4242);
    EXPECT_EQ(loadingParam()["loadType"], Value(1));
    clock_.advance(0.3);
    EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
    clock_.advance(0.4);
    EXPECT_TRUE(messageShows("您有尚未结束的游戏"));
}

TEST_F(Rooms, StartMiniGameChecksTheEntryTheConfigurationAndTheCoins) {
    enterLobbyScene();
    // 999 has no mini-game entry, and the call ends without a loading screen.
    lobby().startMiniGame(999);
    EXPECT_TRUE(loadingParam().isNil());

    miniGame(114, Value());
    lobby().startMiniGame(114);
    EXPECT_TRUE(messageShows("正在获得游戏配置，请稍后重试"));

    // Game 114 starts although 100 coins are far below its minimum of 50000. Games 101 and 103 are
    // the ones the tests below hold to their minimum.
    miniGame(114, 50000);
    money(100);
    lobby().startMiniGame(114);
    EXPECT_EQ(loadingParam()["gameId"], Value(114));
    EXPECT_EQ(gBaseLogic->currentState, Value(qorFW::BaseLogic::stateInMiniGame));
}

TEST_F(Rooms, AMiniGameShortOfCoinsTriesItsMainGameThenOffersCoins) {
    enterLobbyScene();
    // 5000 coins do not reach the 50000 of game 101, but its main game 14 has a room for 1000. The
    // loading screen keeps game id 101 and takes the socket of room 7300.
    miniGame(101, 50000);
    status({server(14, 7300, 1000, "roomIndex:0|gametype:0")});
    money(5000);
    lobby().startMiniGame(101);
    EXPECT_EQ(loadingParam()["gameId"], Value(101));
    EXPECT_EQ(loadingParam()["socketConfigList"]["SocketConfig"]["socketPort"], Value(7300));
    // Clears the result of the first start, so it cannot be taken for one of the next.
    lobby_->loadingScene = nullptr;
    // The shortfall is rounded up to whole ten thousands: 20000 - 5000 = 15000 is shown as 2万, and
    // further down 5100 - 5000 = 100 as 1万.
    miniGame(103, 20000);
    lobby().startMiniGame(103);
    EXPECT_TRUE(messageShows("您还需要2万游戏币才能进入房间"));
    miniGame(103, 5100);
    lobby().startMiniGame(103);
    EXPECT_TRUE(messageShows("您还需要1万游戏币才能进入房间"));
}

// The coins against the entry minimum: at the minimum the game starts; short of it a mini-game
// 101 or 103 whose main game has rooms but none affordable needs only the quick-start line.
TEST_F(Rooms, AMiniGameEntryAsksForTheRealShortfallOnly) {
    enterLobbyScene();
    struct Case {
        const char* name;
        int game;
        std::int64_t minimum;
        std::int64_t coins;
        bool mainRooms;
        const char* offer;  // nullptr: the loading screen opens
    };
    // In the third case both numbers are the same as doubles, so the comparison must be made on
    // integers. In the last the message counts up to the line of 1000, not to the minimum: 1000 -
    // 999 = 1 gives 1万, whereas 50000 - 999 would give 5万.
    const Case cases[] = {
        {"at the minimum", 103, 20000, 20000, false, nullptr},
        {"one coin short", 103, 20000, 19999, false, "您还需要1万游戏币才能进入房间"},
        {"short, beyond what a double tells apart", 103, 9007199254740993, 9007199254740992, false,
         "您还需要1万游戏币才能进入房间"},
        {"short, no affordable main room, enough for the line", 103, 20000, 5000, true, nullptr},
        {"short, no affordable main room, at the line", 101, 50000, 1000, true, nullptr},
        {"short, no affordable main room, below the line", 101, 50000, 999, true,
         "您还需要1万游戏币才能进入房间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gBaseLogic->sceneManager->forceRemovePopUps();
        frames(2);
        lobby().game_server_datas = Value::table();
        if (c.mainRooms) {
            // Game 14 is the main game of 101 and 18 that of 103. Both get a room at 100000, so
            // either mini-game finds a list with nothing it can afford.
            status({server(14, 7300, 100000, "roomIndex:0|gametype:0"),
                    server(18, 7310, 100000, "roomIndex:0|gametype:0")});
        }
        miniGame(c.game, c.minimum);
        // Written directly, because money() takes an int and one case needs 2^53.
        lobby().userData["ply_lobby_data_"]["money_"] = c.coins;
        lobby_->loadingScene = nullptr;
        lobby().startMiniGame(c.game);
        if (c.offer) {
            EXPECT_TRUE(loadingParam().isNil());
            EXPECT_TRUE(messageShows(c.offer));
        } else {
            EXPECT_EQ(loadingParam()["gameId"], Value(c.game));
            EXPECT_FALSE(popup("LobbyCommonPopupLayer"));
        }
    }
}

TEST_F(Rooms, LastGameRecordsAndTheirDefaults) {
    platform::Preferences& prefs = platform::Preferences::shared();
    lobby().setLastGameRecordByGameId(101, 0);
    EXPECT_EQ(prefs.getText("LastMiniGame"), "101");
    EXPECT_EQ(prefs.getText("LastAllType"), "0");
    lobby().setLastGameRecordByGameId(10);
    EXPECT_EQ(prefs.getText("LastMainGame"), "10");
    EXPECT_EQ(prefs.getText("LastAllGame"), "10");
    EXPECT_EQ(prefs.getText("LastAllType"), "0");
    // 555 is not in the catalogue, so the call is ignored and its type 3 is not stored.
    lobby().setLastGameRecordByGameId(555, 3);
    EXPECT_EQ(prefs.getText("LastAllType"), "0");
    // LastMiniGame names a game the mini-game catalogue lacks: the first mini-game entry.
    EXPECT_EQ(lobby().getLastGameRecordByGameType(1)["gameId"], Value(101));
    EXPECT_EQ(lobby().getLastGameRecordByGameType(2)["gameId"], Value(10));
    // An unknown record type does not fail; it gives game 10 here, the same as type 2.
    EXPECT_EQ(lobby().getLastGameRecordByGameType(9)["gameId"], Value(10));
}

TEST_F(Rooms, LookUpsOverTheCatalogue) {
    // 14 and 18 are not in the catalogue themselves; they get the modules of their mini-games 101
    // and 103.
    EXPECT_EQ(lobby().getGameModuleByGameid(14), "moduleYao");
    EXPECT_EQ(lobby().getGameModuleByGameid(18), "moduleBjack");
    // An unknown game gives an empty module name and kind -1, not nil.
    EXPECT_EQ(lobby().getGameModuleByGameid(7), "");
    EXPECT_EQ(lobby().getGameKindByGameid(7), Value(-1));
    EXPECT_EQ(lobby().getGameidByGameModule("moduleDdz"), Value(10));
    // The search by module finds the main game 10 but gives 0 for moduleYao, which is in the
    // catalogue as a mini-game.
    EXPECT_EQ(lobby().getGameidByGameModule("moduleYao"), Value(0));
    // An unknown id is replaced by the first entry of the wanted kind. With an empty catalogue, as
    // at the end of this test, the id comes back unchanged.
    EXPECT_EQ(lobby().checkGameidValid(7, 0), Value(101));
    EXPECT_EQ(LobbyLogic::getMiniGameIdByMainGameId(17), Value(106));
    EXPECT_EQ(LobbyLogic::getMiniGameIdByMainGameId(15), Value(107));
    EXPECT_EQ(lobby().getCenterGameid(), 10);
    lobby().centerRoomGameId = 5;
    EXPECT_EQ(lobby().getCenterGameid(), 101);
    lobby().roomsData = Value::table();
    EXPECT_EQ(lobby().checkGameidValid(7, 0), Value(7));
}

// Below 1000 the stake stays a number; from there on it becomes text. Thousands drop their
// fraction, so 1500 is 1千, while ten thousands keep up to two decimals: 12345 is 1.23万. Nil counts
// as 0.
TEST(StakeText, ShortFormsOfStakes) {
    EXPECT_EQ(LobbyLogic::formatDizhuStyle(Value()), Value(0));
    EXPECT_EQ(LobbyLogic::formatDizhuStyle("1500"), Value("1千"));
    EXPECT_EQ(LobbyLogic::formatDizhuStyle(999), Value(999));
    EXPECT_EQ(LobbyLogic::formatDizhuStyle(20000), Value("2万"));
    EXPECT_EQ(LobbyLogic::formatDizhuStyle(15000), Value("1.5万"));
    EXPECT_EQ(LobbyLogic::formatDizhuStyle(12345), Value("1.23万"));
}

// The four numbers lie on both sides of the two ends: 8910 and 8999 are removed, 8909 and 9000
// stay. number() gives -1 for a name that has no number.
TEST_F(Rooms, GameMessageNumbersLeaveOnlyInsideTheirRange) {
    qorFW::PacketDefine& schema = qorFW::PacketDefine::shared();
    ASSERT_TRUE(schema.merge(R"({"packetDefine": {
        "g_a": [{"name": "opcode", "option": "required", "type": "short"}],
        "g_b": [{"name": "opcode", "option": "required", "type": "short"}],
        "g_c": [{"name": "opcode", "option": "required", "type": "short"}],
        "g_d": [{"name": "opcode", "option": "required", "type": "short"}]},
        "opcodeDefine": {"g_a": 8909, "g_b": 8910, "g_c": 8999, "g_d": 9000}})"));
    lobby().removeUnvalidOpcode();
    EXPECT_EQ(schema.number("g_a"), 8909);
    EXPECT_EQ(schema.number("g_b"), -1);
    EXPECT_EQ(schema.number("g_c"), -1);
    EXPECT_EQ(schema.number("g_d"), 9000);
}

// The file offers one name the schema already has, with another number, and one new name. The
// known one must keep its number, or the lobby's own messages would go out under the wrong opcode.
TEST_F(Rooms, AddOpcodeAddsAModulesMessagesAndReplacesNone) {
    qorFW::PacketDefine& schema = qorFW::PacketDefine::shared();
    const int before = schema.number("pt_cl_get_server_status_req");
    const std::string file = folder_.file("moduleTest.json");
    ASSERT_TRUE(platform::Files::shared().writeFile(
        file, R"({"packetDefine": {"pt_cl_get_server_status_req": [
            {"name": "opcode", "option": "required", "type": "short"}],
            "g_new": [{"name": "opcode", "option": "required", "type": "short"}]},
            "opcodeDefine": {"pt_cl_get_server_status_req": 8950, "g_new": 8951}})"));
    EXPECT_TRUE(lobby().addOpcode(file));
    EXPECT_EQ(schema.number("pt_cl_get_server_status_req"), before);
    EXPECT_EQ(schema.number("g_new"), 8951);
    // A file that cannot be read gives false.
    EXPECT_FALSE(lobby().addOpcode("schema/none.json"));
}

TEST_F(Rooms, QuickStartOfAMiniGameAsksForTheLoginOrTakesItsRoomType) {
    enterLobbyScene();
    miniGame(114, 0);
    // Both rooms are free to enter, so the type alone decides: the quick start takes 7401 with
    // gametype 1.
    status({server(114, 7400, 0, "roomIndex:0|gametype:0"),
            server(114, 7401, 0, "roomIndex:1|gametype:1")});
    lobby().userHasLogined = false;
    // True means that the login was asked for and nothing started; false means that the start went
    // ahead.
    EXPECT_TRUE(lobby().quickBeginMiniGame(114));
    frames(2);
    EXPECT_TRUE(popup("LoginSelectedLayer"));
    EXPECT_TRUE(loadingParam().isNil());
    gBaseLogic->sceneManager->forceRemovePopUps();
    lobby().userHasLogined = true;
    EXPECT_FALSE(lobby().quickBeginMiniGame(114));
    EXPECT_EQ(loadingParam()["socketConfigList"]["SocketConfig"]["socketPort"], Value(7401));
}

TEST_F(Rooms, WithoutAnOfflineServerTableARobotGameStartsNothing) {
    EXPECT_TRUE(lobby().startRobotGame(10, 0, 100).isNil());
    EXPECT_FALSE(gBaseLogic->gameLogic);
}

// The first page is taken whole, so {1, 1} gives two rows. From {1, 2, 2} only one 2 is new, which
// makes three, and the empty page adds none.
TEST_F(Rooms, OnlinePagesKeepTheFirstPageWholeAndDropLaterDuplicates) {
    const auto page = [](std::initializer_list<int> guids) {
        Value rows = Value::table();
        for (const int g : guids) {
            rows.push(nested({{"ply_guid_", g}}));
        }
        return record("pt_lc_get_online_rank_list_mj_ack",
                      {{"flag_", 0}, {"ret_", 0}, {"type_", 4}, {"rank_data_", rows}});
    };
    listen("MSG_Socket_pt_lc_get_online_rank_list_mj_ack");
    lobby().playerList = Value::table();
    const Value before = lobby().lobbyPlyDataConfig["page_"];
    lobby().onSocketMessage(page({1, 1}));
    lobby().onSocketMessage(page({1, 2, 2}));
    lobby().onSocketMessage(page({}));
    EXPECT_EQ(lobby().playerList.length(), 3);
    // The page number moves on with every answer, the empty one too, and each answer is also
    // announced to the listeners.
    EXPECT_EQ(lobby().lobbyPlyDataConfig["page_"], Value(before.toNumber().asInteger() + 3));
    EXPECT_EQ(heard("MSG_Socket_pt_lc_get_online_rank_list_mj_ack").size(), 3u);
    Value rankScreen = page({9});
    // flag_ 1 marks an answer for the rank list popup, whose rows must stay out of the player
    // list.
    rankScreen["flag_"] = 1;
    lobby().onSocketMessage(rankScreen);
    EXPECT_EQ(lobby().playerList.length(), 3);
}

// The player sits in the room for 5000 with 13001 coins, and the next room needs 10000. The
// preferences remember refusals under keys that begin with the player's guid.
class GoHigher : public Rooms {
  protected:
    GoHigher() {
        // The refusals are judged by local days, so the offset is fixed here; at() relies on it
        // when it turns a local time into wall seconds.
        clock_.clock().setUtcOffset(8 * 3600);
        status({server(10, 7211, 5000, "roomIndex:0|gametype:0"),
                server(10, 7212, 10000, "roomIndex:1|gametype:0")});
        game_ = std::make_shared<RecordingGameLogic>();
        game_->curSocketConfigList = Value::record(
            {{"min_money_", 5000}, {"gametype", 0}, {"currGameInfo", nested({{"game_id_", 10}})}});
        gBaseLogic->gameLogic = game_;
        money(13001);
        lobby().setPlayGameCount("moduleDdz");
    }
    // Local time of 2027-01-01 (UTC+8) at that hour, minute and second.
    void at(int hour, int minute, int second = 0, int day = 1) {
        platform::LocalTime t;
        t.year = 2027;
        t.day = day;
        t.hour = hour;
        t.minute = minute;
        t.second = second;
        clock_.clock().setWallSeconds(clock_.clock().toWallSeconds(t));
    }
    std::shared_ptr<RecordingGameLogic> game_;
};

// The room for 10000 is suggested at 13001 coins but not at 13000, so just meeting its minimum is
// not enough.
TEST_F(GoHigher, ARicherRoomNeedsTheMarginAndAHigherMinimum) {
    EXPECT_TRUE(lobby().isCanGotoHigher());
    money(13000);
    EXPECT_FALSE(lobby().isCanGotoHigher());
    // Now the current room is as dear as the dearest one, and no amount of coins leads higher.
    game_->curSocketConfigList["min_money_"] = 10000;
    money(99999);
    EXPECT_FALSE(lobby().isCanGotoHigher());
}

// A refusal pauses the suggestion for twenty minutes: at 10:20:00 it is still off, one second
// later it is back. The third refusal, at 10:50, ends it for the day, so it is off even at 23:00.
// The next day allows it again and sets the count back to 0.
TEST_F(GoHigher, RefusalsPauseTheSuggestionAndEndWithTheDay) {
    at(10, 0);
    lobby().updateGoHigherConditionData(true);
    at(10, 20, 0);
    EXPECT_FALSE(lobby().judgeIfEnableGoHigher("moduleDdz"));
    at(10, 20, 1);
    EXPECT_TRUE(lobby().judgeIfEnableGoHigher("moduleDdz"));
    at(10, 25);
    lobby().updateGoHigherConditionData(true);
    at(10, 50);
    lobby().updateGoHigherConditionData(true);
    at(23, 0);
    EXPECT_FALSE(lobby().judgeIfEnableGoHigher("moduleDdz"));
    at(9, 0, 0, 2);
    EXPECT_TRUE(lobby().judgeIfEnableGoHigher("moduleDdz"));
    EXPECT_EQ(platform::Preferences::shared().getInteger(std::string(kGuid) + "RGGOHC"), 0);
}

// From 23:55 to 0:05 only ten minutes pass, which would still be inside the pause, but the new day
// lifts it.
TEST_F(GoHigher, ADayChangeClearsARecentRefusal) {
    at(23, 55);
    lobby().updateGoHigherConditionData(true);
    at(0, 5, 0, 2);
    EXPECT_TRUE(lobby().judgeIfEnableGoHigher("moduleDdz"));
    // Only a real boolean true counts as a refusal. The text "true" and the number 1 do not, so
    // the stored time reads 0.
    lobby().updateGoHigherConditionData("true");
    lobby().updateGoHigherConditionData(1);
    EXPECT_EQ(platform::Preferences::shared().getText(std::string(kGuid) + "RGGOHT"), "0");
    // The set-up called setPlayGameCount for moduleDdz only, and this other module gets no
    // suggestion.
    EXPECT_FALSE(lobby().judgeIfEnableGoHigher("moduleOther"));
}

// Refusing must not leave the player waiting: with 0 the module gets ready at the same table, with
// 2 it asks for another table. The operations have to run in the listed order.
TEST_F(GoHigher, TheRefuseAnswerCountsAndTellsTheModuleToGoOn) {
    game_->gamePage = std::make_shared<qorFW::BasePage>();
    lobby().goHigherRefuse("moduleQelt", 0);
    EXPECT_EQ(game_->calls, (std::vector<std::string>{"showPlayer1Ready", "unscheduleReadyTable",
                                                      "pt_cb_ready_req"}));
    // Emptied so that the second list shows the operations of the second call alone.
    game_->calls.clear();
    lobby().goHigherRefuse("moduleQelt", 2);
    EXPECT_EQ(game_->is_chang_table, 1);
    EXPECT_EQ(game_->calls,
              (std::vector<std::string>{"showChangeTableTips", "pt_cb_change_table_req",
                                        "clearNotShowMatchTips"}));
    // Both refusals were counted, whichever way the game went on.
    EXPECT_EQ(platform::Preferences::shared().getInteger(std::string(kGuid) + "RGGOHC"), 2);
}

}  // namespace
}  // namespace lobby_tests
