/*
 * Turns the lobby's server lists into running games. The status answer is grouped by game id,
 * parsed and stored, and the start methods then pick a server by room type, level or coins and
 * pass a record to realStartGame(), which replaces the global gameLogic and starts the game
 * socket. Rejoining looks a server up by its id and goes through startSocketConfigList() to
 * startMiniGame() instead, while offline games take their servers from RobotGameServers. All of it
 * works on the LobbyLogic behind self(), and the lookups sort its stored lists in place, so no
 * method may count on the order another one left.
 */
#include "moduleMarvessaLobby/logics/LobbyGameLogic.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/logics/RobotGameServers.h"
#include "moduleMarvessaLobby/logics/RoomServerParsing.h"
#include "moduleMarvessaLobby/views/LobbyScene.h"
#include "platform/device/OfflineGameHost.h"
#include "platform/storage/Files.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/ModuleLaunch.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/RecordText.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

constexpr std::string_view kServerDown = "服务器可能因故障关闭，请稍后再试";
constexpr std::string_view kServerErrorTitle = "服务器错误";
constexpr double kReEnterMessageDelay = 0.5;

using Before = std::function<bool(const Value&, const Value&)>;

// Sorts a list in place.
void sortList(Value list, const Before& before) {
    std::vector<Value> items;
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        items.push_back(list[i]);
    }
    // The sort is stable, so servers that compare equal keep their earlier order.
    std::stable_sort(items.begin(), items.end(), before);
    for (std::size_t i = 0; i < items.size(); ++i) {
        list[static_cast<std::int64_t>(i + 1)] = items[i];
    }
}

double num(const Value& v) {
    return v.toNumber().asNumber();
}

// A missing value matches nothing, not even another missing one. Both sides are converted first,
// so the text "2" equals the number 2.
bool sameNumber(const Value& a, const Value& b) {
    return !a.isNil() && !b.isNil() && a.toNumber() == b.toNumber();
}

void unblock() {
    if (gBaseLogic) {
        gBaseLogic->unblockUI();
    }
}

// Ends the running game module: its resources leave the search path and it hears its exit.
void endRunningGame() {
    if (!gBaseLogic || !gBaseLogic->gameLogic) {
        return;
    }
    // This pointer keeps the game alive until its exit call returns. gBaseLogic->gameLogic is
    // cleared last, so the game can still be found there during onGameExit.
    const std::shared_ptr<qorFW::BaseGameLogic> game = gBaseLogic->gameLogic;
    if (!game->resDir.empty()) {
        platform::Files::shared().removeSearchPath(game->resDir);
    }
    game->callOperation("onGameExit");
    gBaseLogic->gameLogic = nullptr;
}

}  // namespace

LobbyGameLogic::~LobbyGameLogic() = default;

LobbyLogic& LobbyGameLogic::self() {
    // The cast is unchecked: the object has to be a LobbyLogic, and calling this on a bare
    // LobbyGameLogic would be undefined behaviour.
    return static_cast<LobbyLogic&>(*this);
}

Value LobbyGameLogic::coins() {
    return self().userData["ply_lobby_data_"]["money_"];
}

void LobbyGameLogic::extend(LobbyLogic& target) {
    // Both handlers hold a plain reference to target, so they must not be called after it is
    // destroyed.
    target.setHandler("pt_lc_get_server_status_ack_handler",
                      [&target](const Value& m) { target.pt_lc_get_server_status_ack_handler(m); });
    target.setHandler("pt_lc_server_data_not2_handler",
                      [&target](const Value& m) { target.pt_lc_server_data_not2_handler(m); });
}

void LobbyGameLogic::pt_cl_get_server_status_req() {
    LobbyLogic& lobby = self();
    // Without a lobby socket the request is dropped, and nothing here sends it later.
    if (lobby.lobbySocket) {
        lobby.lobbySocket->send(qor::Value::record(
            {{"opcode", "pt_cl_get_server_status_req"}, {"game_id_", app::MAIN_GAME_ID}}));
    }
}

// Rebuilds the public and private server lists from one answer. The new lists are built in local
// tables and stored together at the end, so the early returns for a bad or empty answer leave the
// previous lists in use.
void LobbyGameLogic::pt_lc_get_server_status_ack_handler(const Value& m) {
    if (!m.isTable()) {
        return;
    }
    if (m["ret_"].toNumber() != Value(0)) {
        qorFW::qorMessageBox("服务器异常", "网络错误");
        return;
    }
    const Value status = m["server_status_"];
    if (status.length() == 0) {
        return;
    }
    LobbyLogic& lobby = self();
    Value publicLists = Value::table();
    Value privateList = Value::table();
    // Keeps the game ids in order of first appearance, while groups serves for lookup: servers of
    // games 5, 3, 5 give the order 5, 3, with two servers in the group of 5.
    std::vector<Value> gameOrder;
    Value groups = Value::table();
    for (std::int64_t i = 1; i <= status.length(); ++i) {
        const Value server = status[i];
        const Value gameId = server["game_id_"];
        if (!groups.has(gameId)) {
            groups.set(gameId, Value::table());
            gameOrder.push_back(gameId);
        }
        groups.get(gameId).push(server);
    }
    for (const Value& gameId : gameOrder) {
        const Value group = groups.get(gameId);
        Value list = Value::table();
        for (std::int64_t i = 1; i <= group.length(); ++i) {
            Value server = group[i];
            // A server without ext_param_ enters neither list.
            if (server["ext_param_"].isNil()) {
                continue;
            }
            roomServers::parseExtParam(server, true);
            // The two tests are independent. A roomIndex of 0 or more makes the server public and
            // a base bet of 0 or less makes it private, so a server with roomIndex 0 and base bet
            // 0 is in both lists.
            if (!server["roomIndex"].isNil() && num(server["roomIndex"]) >= 0) {
                list.push(server);
            }
            if (num(server["base_bet_"]) <= 0) {
                privateList.push(server);
            }
        }
        // Lowest minimum first; at the same minimum the higher port leads, so port 9001 comes
        // before port 9000.
        sortList(list, [](const Value& a, const Value& b) {
            if (num(a["min_money_"]) != num(b["min_money_"])) {
                return num(a["min_money_"]) < num(b["min_money_"]);
            }
            return num(a["server_port_"]) > num(b["server_port_"]);
        });
        // A game whose servers were all filtered out still gets an empty table, for which
        // findSockconfig() returns its -1 record; a game absent from the answer has no entry and
        // gives nil there.
        publicLists.set(gameId, list);
    }
    lobby.game_server_datas = publicLists;
    lobby.private_server_datas = privateList;
    // Runs after both lists are stored, so it finds the new ones if it reads them.
    if (qor::privateRoomManager) {
        qor::privateRoomManager->init();
    }
    // These conditions hold back the redraw alone; the lists above are already replaced. The cast
    // also passes over a view that is not a LobbyScene.
    if (lobby.closeGameErr != 1 && lobby.lobbyScene && lobby.lobbyScene->view && gBaseLogic &&
        gBaseLogic->inGamelist != -1) {
        if (const auto scene = std::dynamic_pointer_cast<LobbyScene>(lobby.lobbyScene->view)) {
            scene->showGameList();
        }
    }
}

void LobbyGameLogic::pt_lc_server_data_not2_handler(const Value&) {
    // The arrival is logged and the message's data is left unread, so it changes no list.
    qorFW::echoInfo("%s", "pt_lc_server_data_not2 arrived");
}

// Packs one server into a launch record for findSockconfig() and startSocketConfigList(). The two
// list fields hold a single entry each, the same values as SocketConfig and initparam.
// currGameInfo carries the server itself, from which realStartGame() later reads game_id_.
Value LobbyGameLogic::launchRecord(const Value& gameId, const Value& server) {
    const Value socket = roomServers::socketOf(server);
    const Value initparam = roomServers::initparamOf(server);
    return Value::record({{"SocketConfig", socket},
                          {"initparam", initparam},
                          {"SocketConfigList", Value::array({socket})},
                          {"initparamList", Value::array({initparam})},
                          {"needMoney", server["needMoney"]},
                          {"min_money_", server["min_money_"]},
                          {"maxMoney", server["maxMoney"]},
                          {"gameModule", self().getGameModuleByGameid(gameId)},
                          {"level", server["level"]},
                          {"currGameInfo", server},
                          {"gametype", server["gametype"]}});
}

// Has three outcomes: nil when the game has no list, a record with SocketConfig -1 when no server
// fits, else the record of the dearest server the player can afford. With 5000 coins and minimums
// of 10000, 3000 and 1000 in the room type, the 3000 server is chosen. Callers have to test for
// nil and for -1 before a launch. The upper limit maxMoney is passed on but not tested here.
Value LobbyGameLogic::findSockconfig(const Value& gameId, const Value& roomType) {
    const Value list = self().game_server_datas.get(gameId.toNumber());
    if (!list.isTable()) {
        return {};
    }
    // A missing room type counts as type 0, and the record reports that type back.
    const Value type = roomType.isNil() ? Value(0) : roomType;
    // Highest minimum first, so the first match in the loop below is the dearest affordable one.
    // The order changes in game_server_datas itself, not in a copy.
    sortList(list, [](const Value& a, const Value& b) {
        if (num(a["min_money_"]) != num(b["min_money_"])) {
            return num(a["min_money_"]) > num(b["min_money_"]);
        }
        return num(a["server_port_"]) > num(b["server_port_"]);
    });
    const double money = num(coins());
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value server = list[i];
        if (sameNumber(server["gametype"], type) && num(server["min_money_"]) <= money) {
            Value record = launchRecord(gameId, server);
            record["gametype"] = type;
            return record;
        }
    }
    // The -1 in SocketConfig is the mark startGame() and judgeIfStartGame() test. The remaining
    // fields keep the shape of a real record with zeros and empty tables, except the module and
    // the room type, which are filled in.
    return Value::record({{"SocketConfig", -1},
                          {"initparam", Value::table()},
                          {"SocketConfigList", Value::table()},
                          {"initparamList", Value::table()},
                          {"needMoney", 0},
                          {"min_money_", 0},
                          {"maxMoney", 0},
                          {"level", 0},
                          {"gameModule", self().getGameModuleByGameid(gameId)},
                          {"currGameInfo", Value::table()},
                          {"gametype", type}});
}

void LobbyGameLogic::startGame(const Value& gameId, const Value& roomType) {
    // The screen is blocked before the lookup, so both failure branches have to unblock it or it
    // would stay blocked with no game coming.
    if (gBaseLogic) {
        gBaseLogic->blockUI();
    }
    const Value record = findSockconfig(gameId, roomType);
    if (record.isNil()) {
        unblock();
        qorFW::qorMessageBox(kServerDown, kServerErrorTitle);
        return;
    }
    if (record["SocketConfig"] == Value(-1)) {
        unblock();
        if (gBaseLogic) {
            gBaseLogic->onNeedMoney("gameenter", record["min_money_"]);
        }
        return;
    }
    // For the main game the assistant layer may step in; when it returns true, this start ends
    // here and no game is launched.
    if (gameId.toNumber() == Value(app::MAIN_GAME_ID) && self().showAssistantLayer(true, 0)) {
        return;
    }
    realStartGame(record);
}

// Checks affordability before anything else, so that a player with too few coins is first taken to
// the lobby and then told about the money. On success startGame() repeats the lookup, blocks the
// screen and launches.
void LobbyGameLogic::judgeIfStartGame(const Value& gameId, const Value& roomType) {
    const Value record = findSockconfig(gameId, roomType);
    if (record.isNil()) {
        unblock();
        qorFW::qorMessageBox(kServerDown, kServerErrorTitle);
        return;
    }
    if (record["SocketConfig"] == Value(-1)) {
        self().EnterLobby();
        if (gBaseLogic) {
            gBaseLogic->onNeedMoney("gameenter", record["min_money_"], 1);
        }
        return;
    }
    startGame(gameId, roomType);
}

// The order matters. The old game ends first, because endRunningGame() clears gameLogic and would
// otherwise end the new game. The opcodes, the server list and the record are then set before
// startGamesocket(), so the game has its configuration when the socket starts.
void LobbyGameLogic::realStartGame(const Value& record) {
    endRunningGame();
    const std::string module = qorFW::fieldText(record["gameModule"]);
    const auto game = qorFW::ModuleRegistry::shared().has(module)
                          ? qorFW::ModuleRegistry::shared().createGameLogic(module)
                          : nullptr;
    // The earlier game has already ended by now, so a failure here leaves no game running, and the
    // screen is unblocked for the message.
    if (!game || !gBaseLogic) {
        qorFW::echoError("realStartGame: no game logic is registered for %s", module);
        unblock();
        qorFW::qorMessageBox(qorFW::kModuleLaunchFailedMsg, "提示");
        return;
    }
    if (const auto schema = qorFW::ModuleRegistry::shared().schemaFile(module)) {
        self().addOpcode(*schema);
    }
    gBaseLogic->gameLogic = game;
    const Value info = record["currGameInfo"];
    game->setServerData(self().game_server_datas.get(info["game_id_"].toNumber()));
    gBaseLogic->currentGame = module;
    setState(qorFW::BaseLogic::stateInRealGame);
    // The record stays with the game: isCanGotoHigher() later reads its minimum, room type and
    // currGameInfo.
    game->curSocketConfigList = record;
    game->startGamesocket();
}

// Starts a room by its exact type and level, where findSockconfig() would choose by coins. The
// first server that matches both decides: too few coins, the assistant layer or too many coins
// each end the call without trying another server. The error box at the end is reached when no
// server matches.
void LobbyGameLogic::startGameByGameid(const Value& gameId, const Value& level,
                                       const Value& roomType) {
    LobbyLogic& lobby = self();
    const Value list = lobby.game_server_datas.get(gameId.toNumber());
    if (!list.isTable()) {
        return;
    }
    // Comes before the coin checks, so it also runs for a start that is refused below.
    lobby.setLastGameRecordByGameId(gameId, roomType);
    // Lowest port first, so among servers of the same type and level the one with the lowest port
    // is used.
    sortList(list, [](const Value& a, const Value& b) {
        return num(a["server_port_"]) < num(b["server_port_"]);
    });
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value server = list[i];
        if (!sameNumber(server["gametype"], roomType) || !sameNumber(server["level"], level)) {
            continue;
        }
        const double minMoney = num(server["min_money_"]);
        const double money = num(coins());
        // Set for the matched room even when the player cannot enter it: a minimum of 1000 gives
        // 0, and 1001 gives 1.
        lobby.LowMoneyTips = minMoney > 1000 ? 1 : 0;
        if (money < minMoney) {
            // The shortfall is noted before onNeedMoney() runs, so it is already in selfTips
            // during that call.
            lobby.selfTips["isTips"] = true;
            lobby.selfTips["userMoney"] = coins();
            lobby.selfTips["needMoney"] = server["min_money_"];
            if (gBaseLogic) {
                gBaseLogic->onNeedMoney("gameenter", server["min_money_"], 1);
            }
            return;
        }
        if (gameId.toNumber() == Value(app::MAIN_GAME_ID) && lobby.showAssistantLayer(true, 0)) {
            return;
        }
        // An unset or zero maxMoney means no upper limit. With a limit of 50000, a player with
        // 50000 coins still enters, and one with 50001 gets the hint to move to a higher room.
        if (server["maxMoney"].isSet() && num(server["maxMoney"]) != 0 &&
            num(server["maxMoney"]) < money) {
            lobby.showYouXiTanChu(Value::record(
                {{"msg", "亲，您的资产都超过本场次首富啦！是时候去更高级的场次过把瘾咯~"}}));
            return;
        }
        // This record is put together here and not by launchRecord(): it carries isLaiZi, names
        // the upper limit max_money_, and has no initparam or list fields.
        realStartGame(Value::record({{"SocketConfig", roomServers::socketOf(server)},
                                     {"isLaiZi", server["isLaiZi"]},
                                     {"needMoney", server["needMoney"]},
                                     {"min_money_", server["min_money_"]},
                                     {"max_money_", server["maxMoney"]},
                                     {"gameModule", lobby.getGameModuleByGameid(gameId)},
                                     {"level", server["level"]},
                                     {"currGameInfo", server},
                                     {"gametype", server["gametype"]}}));
        return;
    }
    qorFW::qorMessageBox("服务器配置出错", kServerErrorTitle);
}

// Walks the games of roomsData in order and returns the first server with that id, or nil. With
// withMiniGameLists set, each game's mini-game list is searched right after its lobby list. A game
// that is not in roomsData is not searched, even if it has a server list.
Value LobbyGameLogic::serverById(const Value& serverId, bool withMiniGameLists) {
    const LobbyLogic& lobby = self();
    const Value entries = lobby.roomsData;
    for (std::int64_t i = 1; i <= entries.length(); ++i) {
        const Value gameId = entries[i]["gameid"];
        std::vector<Value> lists = {lobby.game_server_datas.get(gameId.toNumber())};
        if (withMiniGameLists && qor::miniGameManager) {
            lists.push_back(qor::miniGameManager->getMiniGameCfg(gameId, "serverData"));
        }
        for (const Value& list : lists) {
            for (std::int64_t j = 1; j <= list.length(); ++j) {
                if (sameNumber(list[j]["server_id_"], serverId)) {
                    return list[j];
                }
            }
        }
    }
    return {};
}

// Searches in two rounds: the lobby lists of all games first, and the mini-game lists only if none
// of those has the id. serverById() with true mixes the two game by game, so for an id found in
// both kinds of list the results can differ.
void LobbyGameLogic::reEnterGame(const Value& gameId, const Value& serverId) {
    unblock();
    qorFW::echoInfo("reEnterGame: game %s, server %s", gameId.toText(), serverId.toText());
    Value server = serverById(serverId, false);
    if (server.isNil() && qor::miniGameManager) {
        const Value entries = self().roomsData;
        for (std::int64_t i = 1; i <= entries.length() && server.isNil(); ++i) {
            const Value list =
                qor::miniGameManager->getMiniGameCfg(entries[i]["gameid"], "serverData");
            for (std::int64_t j = 1; j <= list.length(); ++j) {
                if (sameNumber(list[j]["server_id_"], serverId)) {
                    server = list[j];
                    // Leaves the inner loop; the isNil() test in the outer loop's condition then
                    // ends the search.
                    break;
                }
            }
        }
    }
    if (!server.isNil()) {
        startSocketConfigList(server);
        // Lifts the mark that keeps pt_lc_get_server_status_ack_handler() from redrawing the game
        // list.
        self().closeGameErr = 0;
        return;
    }
    self().goBackToMain();
    // The box waits half a second after the call that leads back to the main page. The callback
    // captures nothing, so it does not depend on this object still existing.
    platform::Scheduler::shared().scheduleOnce(
        [](double) { qorFW::qorMessageBox("您有尚未结束的游戏", "进入房间出错"); },
        kReEnterMessageDelay);
}

// Rejoins the game named in the player's status record. Unlike reEnterGame(), an unknown server
// ends the call quietly, with no message and no way back to the main page started.
void LobbyGameLogic::reConnectRunningGame() {
    const Value status = self().userData["ply_status_"];
    qorFW::echoInfo("reConnectGame: game %s", status["game_id_"].toText());
    const Value server = serverById(status["game_server_id_"], true);
    if (server.isNil()) {
        return;
    }
    startSocketConfigList(server);
    self().closeGameErr = 0;
}

// The id is mapped and ext_param_ parsed before launchRecord(), because the record copies its
// fields from the server. server refers to the entry in the stored list, so the mapped id and the
// parsed fields stay there after the launch.
void LobbyGameLogic::startSocketConfigList(Value server) {
    LobbyLogic& lobby = self();
    const Value gameId = LobbyLogic::getMiniGameIdByMainGameId(server["game_id_"]);
    server["game_id_"] = gameId;
    ProcessServerData(server);
    Value record = launchRecord(gameId, server);
    // launchRecord() has no isLaiZi field, so it is added here.
    record["isLaiZi"] = server["isLaiZi"];
    lobby.startMiniGame(gameId, record);
}

void LobbyGameLogic::ProcessServerData(Value server) {
    if (server["ext_param_"].isNil()) {
        return;
    }
    roomServers::parseExtParam(server, false);
}

// Starts an offline game from the RobotGameServers list. Returns nil when the game has no such
// list, an empty table when no server suits the room type and coins, and otherwise the record that
// was handed to realStartGame().
Value LobbyGameLogic::startRobotGame(const Value& gameId, const Value& roomType,
                                     const Value& baseStake) {
    const Value servers = RobotGameServers::forGame(gameId);
    if (!servers.isTable()) {
        return {};
    }
    LobbyLogic& lobby = self();
    platform::OfflineGameHost* host = platform::OfflineGameHost::shared();
    if (host) {
        host->setDizhu(baseStake.toNumber().asInteger());
    }
    // Happens before a server is chosen, so the earlier game is gone even when none fits.
    endRunningGame();
    if (lobby.face.toText().empty()) {
        lobby.face = app::URL["DEFAULT_FACE"].toText();
    }
    // No lobby data means there is no player yet, so one is filled in and the host gets the guid
    // "0" with a fixed name. This has to come before coins() is read below, since the balance lies
    // in the same ply_lobby_data_.
    if (!lobby.userData["ply_lobby_data_"].isTable()) {
        RobotGameServers::fillRobotPlayer(lobby.userData, lobby.vipData);
        lobby.userHasLogined = false;
        if (host) {
            host->receivePlyData("0", 0, "雀神");
        }
    } else if (host) {
        const Value data = lobby.userData["ply_lobby_data_"];
        host->receivePlyData(qorFW::tostring64(lobby.userData["ply_guid_"]),
                             data["sex_"].toNumber().asInteger(), data["nickname_"].toText());
    }
    const double money = num(coins());
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        const Value server = servers[i];
        // The list is taken in its given order and not sorted, so the first affordable server of
        // the room type wins, even if a dearer one follows.
        if (!sameNumber(server["gametype"], roomType) || num(server["min_money_"]) > money) {
            continue;
        }
        const Value record = Value::record({{"SocketConfig", roomServers::socketOf(server)},
                                            {"needMoney", server["needMoney"]},
                                            {"min_money_", server["min_money_"]},
                                            {"gameModule", lobby.getGameModuleByGameid(gameId)},
                                            {"level", server["level"]},
                                            {"maxMoney", server["maxMoney"]},
                                            {"currGameInfo", server},
                                            {"gametype", roomType}});
        realStartGame(record);
        // realStartGame() sets stateInRealGame, so the single-game state has to follow it. After a
        // failed launch gameLogic is null and the state is left alone.
        if (gBaseLogic && gBaseLogic->gameLogic) {
            setState(qorFW::BaseLogic::stateInSingleGame);
        }
        return record;
    }
    unblock();
    if (gBaseLogic) {
        gBaseLogic->onNeedMoney("gameenter", 0);
    }
    return Value::table();
}

// Tells whether the player could move to a dearer room of the same type and still hold more than
// 3000 coins above its minimum. From a room with minimum 1000, a room with minimum 10000 does not
// count at 13000 coins, since 10000 + 3000 is not below 13000; at 13001 it does.
bool LobbyGameLogic::isCanGotoHigher(const Value&) {
    const auto game = gBaseLogic ? gBaseLogic->gameLogic : nullptr;
    if (!game) {
        return false;
    }
    const Value record = game->curSocketConfigList;
    const double money = num(coins());
    const double current = num(record["min_money_"]);
    const Value type = record["gametype"];
    const Value info = record["currGameInfo"];
    // A record whose server carries no game id is treated as the main game.
    const Value gameId = info["game_id_"].isNil() ? Value(app::MAIN_GAME_ID) : info["game_id_"];
    const Value list = self().game_server_datas.get(gameId.toNumber());
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value server = list[i];
        const double minMoney = num(server["min_money_"]);
        if (sameNumber(server["gametype"], type) && minMoney + 3000 < money && minMoney > current) {
            return true;
        }
    }
    return false;
}

}  // namespace moduleMarvessaLobby
