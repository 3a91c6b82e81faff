// The lobby logic's mini-game start: the configuration and coin checks before the loading
// screen, the quick starts, the last-game records and the small requests of game entry.
#include <string>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "platform/device/Device.h"
#include "platform/storage/Preferences.h"
#include "qorFW/BaseFunctions/Formatting.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using qor::Value;
using namespace lobbySupport;

// Starts mini-games from the lobby and keeps the records behind the quick starts. Both quick
// starts pick a game and a room and hand over to startMiniGame, which checks the configuration and
// the coins before it opens the loading screen. The last games are stored in the preferences, not
// per account, and are read back through checkGameidValid. The handlers at the end feed the
// mini-game manager, the round figures and the paged online list, whose page number is shared with
// the request in the login code.
constexpr std::int64_t kConfigExemptGame = 200;
constexpr std::int64_t kWaterMarginGame = 114;
constexpr std::int64_t kFishingGame = 115;
constexpr std::int64_t kQuickStartMinimum = 1000;

double num(const Value& v) {
    return v.toNumber().asNumber();
}

std::int64_t wholeCoins(const Value& v) {
    return v.toNumber().asInteger();
}

bool isGame(const Value& gameId, std::int64_t id) {
    return gameId.toNumber() == Value(id);
}

// The main game whose rooms a mini-game tries first when the coins are short.
Value mainGameOf(const Value& gameId) {
    if (isGame(gameId, app::YAO_MINI_GAME_ID)) {
        return app::YAO_MAIN_GAME_ID;
    }
    if (isGame(gameId, app::BJACK_MINI_GAME_ID)) {
        return app::BJACK_MAIN_GAME_ID;
    }
    // An empty value means that the mini-game has no main game to try, and startMiniGame then
    // skips the search for a room.
    return {};
}

// The name rebuilt from its whole UTF-8 characters, stray and cut-short bytes left out; "***"
// when nothing is left.
std::string cleanNickname(std::string_view name) {
    std::string kept;
    std::size_t i = 0;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The first byte gives the length of the character. Bytes from 0x80 to 0xBF can only
        // continue one, so in first place they count as stray and get length 0.
        const std::size_t size = lead < 0x80   ? 1
                                 : lead < 0xC0 ? 0
                                 : lead < 0xE0 ? 2
                                 : lead < 0xF0 ? 3
                                               : 4;
        std::size_t end = i + 1;
        // Stops at the end of the name, at the expected length or at a byte that does not continue
        // the character, whichever comes first.
        while (size > 1 && end < name.size() && end < i + size &&
               (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) {
            ++end;
        }
        // Only a complete character is kept. For the bytes E4 BD 41 the first asks for three, but
        // 41 does not continue it, so two bytes are dropped and the letter A is kept next.
        if (size > 0 && end == i + size) {
            kept.append(name.substr(i, size));
        }
        // The end lies at least one byte further on, so the loop moves forward even on a stray
        // byte.
        i = end;
    }
    return kept.empty() ? "***" : kept;
}

// On Android a row shown in the online list carries a cleaned name.
Value shownRow(Value row) {
    if (platform::Device::shared().isAndroid()) {
        row["ply_nickname_"] = cleanNickname(row["ply_nickname_"].toText());
    }
    return row;
}

}  // namespace

void LobbyLogic::startMiniGame(const Value& gameId, const Value& socketConfigList) {
    // Recorded before the checks, so a game counts as the last one even when the start stops below
    // for lack of configuration or coins.
    setLastGameRecordByGameId(gameId);
    const Value entry = qor::miniGameManager ? qor::miniGameManager->getMiniGame(gameId) : Value();
    if (!entry.isTable()) {
        return;
    }
    // Without its configuration the minimum is unknown, so the start asks for it and stops, and
    // the player has to try again. Game 200 goes on without one.
    if (entry["initparam"].isNil() && !isGame(gameId, kConfigExemptGame)) {
        qorFW::qorMessageBox("正在获得游戏配置，请稍后重试", "请稍候");
        reqMiniGameSend();
        return;
    }
    const std::int64_t money = wholeCoins(userData["ply_lobby_data_"]["money_"]);
    std::int64_t minimum = wholeCoins(entry["initparam"]["min_money_"]);
    Value record = socketConfigList;
    // Games 114 and 115 go on to the loading screen whatever the player's coins.
    if (money < minimum && !isGame(gameId, kWaterMarginGame) && !isGame(gameId, kFishingGame)) {
        const Value mainGame = mainGameOf(gameId);
        const Value room = mainGame.isNil() ? Value() : findSockconfig(mainGame, 0);
        // A room record can be found and still have no usable room, which a SocketConfig of -1
        // shows.
        const bool affordable = room.isTable() && room["SocketConfig"] != Value(-1);
        if (affordable) {
            // The main game's room replaces the one the caller passed in, and the mini-game's own
            // minimum no longer applies.
            record = room;
        } else {
            // Without an affordable room of the main game, the quick-start line is the entry.
            if (room.isTable()) {
                // With 600 coins and a minimum of 5000, the line drops to 1000 and 400 coins are
                // missing. With 1500 coins the start goes on with the caller's room.
                minimum = kQuickStartMinimum;
            }
            if (money < minimum) {
                offerMissingCoins(gameId, minimum - money);
                return;
            }
        }
    }
    showLoadingScene(Value::record({{"loadType", 2},
                                    {"moduleName", "miniGame"},
                                    {"gameId", gameId},
                                    {"socketConfigList", record}}));
    // Reached only after all the checks, so a start that was stopped leaves the lobby state as it
    // was.
    setState(qorFW::BaseLogic::stateInMiniGame);
    if (gBaseLogic) {
        gBaseLogic->logEventLabelDuration("gameTime", "login", 0);
    }
}

void LobbyLogic::offerMissingCoins(const Value& gameId, std::int64_t missing) {
    // Rounds up to whole units of ten thousand, so the text never names less than is needed: 400
    // gives 1, 10000 gives 1 and 10001 gives 2. The popup also receives the exact amount as
    // needMoney.
    const std::int64_t tenThousands = (missing + 9999) / 10000;
    showRechargePopup(
        Value::record({{"popupType", 7},
                       {"msg", "您还需要" + std::to_string(tenThousands) + "万游戏币才能进入房间"},
                       {"gameId", gameId},
                       {"needMoney", missing},
                       {"minMoney", userData["ply_lobby_data_"]["money_"]}}));
}

void LobbyLogic::quickBeginGame(const Value& kind) {
    Value gameId = app::MAIN_GAME_ID;
    Value roomType = 0;
    // Without a kind the main game with room type 0 is started. Otherwise both values come from
    // the last-game record.
    if (!kind.isNil()) {
        const Value last = getLastGameRecordByGameType(kind);
        gameId = last["gameId"];
        roomType = last["roomType"];
    }
    // Mini-games leave here, before the checks for an unfinished game and for 1000 coins, as
    // startMiniGame has its own coin check.
    if (qor::miniGameManager && qor::miniGameManager->isInMiniGameList(gameId)) {
        startMiniGame(gameId);
        return;
    }
    if (bForceExitGame) {
        showYouXiTanChu(Value::record({{"msg", "您上局游戏还没有结束，快回去虐他们!"}}));
        return;
    }
    if (wholeCoins(userData["ply_lobby_data_"]["money_"]) < kQuickStartMinimum) {
        LowMoneyTips = 0;
        selfTips["isTips"] = true;
        if (gBaseLogic) {
            gBaseLogic->onNeedMoney("gameenter", kQuickStartMinimum, 4);
        }
        return;
    }
    startGame(gameId, roomType);
}

// True means that the login choice was shown instead of a game. False means only that
// startMiniGame was called, which may still have stopped at one of its checks.
bool LobbyLogic::quickBeginMiniGame(const Value& gameId) {
    if (!userHasLogined) {
        showLoginTypeLayer();
        return true;
    }
    int roomType = 0;
    if (isGame(gameId, app::FOREST_MINI_GAME_ID)) {
        const std::string daysKey = qorFW::tostring64(userData["ply_guid_"]) + "_days";
        const bool vip = num(vipData["vipLevel"]) != 0;
        const bool secondDay = platform::Preferences::shared().getInteger(daysKey, 0) == 2;
        roomType = (!isReview() && !vip && !secondDay) ? 1 : 0;
    } else if (isGame(gameId, kWaterMarginGame) || isGame(gameId, kFishingGame)) {
        roomType = 1;
    }
    // The room found here is a proposal: startMiniGame may replace it with a room of the main game
    // when the coins are short.
    startMiniGame(gameId, findSockconfig(gameId, roomType));
    return false;
}

// Writes nothing when the game is not in roomsData or its kind is neither 0 nor 1. Kind 0 goes to
// LastMiniGame and kind 1 to LastMainGame, and both also to LastAllGame.
void LobbyLogic::setLastGameRecordByGameId(const Value& gameId, const Value& roomType) {
    if (roomsData.length() == 0) {
        return;
    }
    for (std::int64_t i = 1; i <= roomsData.length(); ++i) {
        const Value entry = roomsData[i];
        if (entry["gameid"].toNumber() != gameId.toNumber()) {
            continue;
        }
        const Value kind = entry["gameKind"].toNumber();
        if (kind != Value(0) && kind != Value(1)) {
            return;
        }
        platform::Preferences& prefs = platform::Preferences::shared();
        const std::string id = gameId.toNumber().toText();
        prefs.setText(kind == Value(0) ? "LastMiniGame" : "LastMainGame", id);
        prefs.setText("LastAllGame", id);
        // Without a room type the one stored earlier stays in place.
        if (!roomType.isNil()) {
            prefs.setText("LastAllType", roomType.toNumber().toText());
        }
        prefs.flush();
        return;
    }
}

// A kind that matches none of the three record types gives the main game.
Value LobbyLogic::getLastGameRecordByGameType(const Value& kind) {
    const platform::Preferences& prefs = platform::Preferences::shared();
    Value gameId = app::MAIN_GAME_ID;
    int validKind = 1;
    const Value k = kind.toNumber();
    if (k == Value(LastGameType::LastMiniGame)) {
        gameId = Value(prefs.getText("LastMiniGame", "103")).toNumber();
        validKind = 0;
        // The stored mini-game may have left the list since. Then the first game of kind 0 in
        // roomsData takes its place, or the main game if there is none.
        if (!qor::miniGameManager || !qor::miniGameManager->isInMiniGameList(gameId)) {
            gameId = app::MAIN_GAME_ID;
            for (std::int64_t i = 1; i <= roomsData.length(); ++i) {
                if (Value(roomsData[i]["gameKind"]).toNumber() == Value(0)) {
                    gameId = roomsData[i]["gameid"];
                    break;
                }
            }
        }
    } else if (k == Value(LastGameType::LastMainGame)) {
        gameId = Value(prefs.getText("LastMainGame", "41")).toNumber();
    } else if (k == Value(LastGameType::LastAllGame)) {
        gameId = Value(prefs.getText("LastAllGame", "41")).toNumber();
    }
    // One room type serves all three records, so it belongs to the last start that stored one and
    // not necessarily to the game returned here.
    const Value roomType = Value(prefs.getText("LastAllType", "0")).toNumber();
    return Value::record({{"gameId", checkGameidValid(gameId, validKind)}, {"roomType", roomType}});
}

void LobbyLogic::pt_cl_get_total_game_round_req() {
    sendOnLobby(message("pt_cl_get_total_game_round_req"));
}

void LobbyLogic::pt_cl_get_serverdata_by_serverid_req(const Value& gameId, const Value& serverId) {
    Value request = message("pt_cl_get_serverdata_by_serverid_req");
    request["game_id_"] = gameId;
    request["server_id_"] = serverId;
    sendOnLobby(request);
}

void LobbyLogic::registerGameHandlers() {
    setHandler("pt_lc_get_miniGame_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_miniGame_ack_handler));
    setHandler("pt_lc_get_win_round_score_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_win_round_score_ack_handler));
    setHandler("pt_lc_get_total_game_round_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_total_game_round_ack_handler));
    setHandler("pt_lc_get_serverdata_by_serverid_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_serverdata_by_serverid_ack_handler));
    setHandler("pt_lc_get_online_rank_list_mj_ack_handler",
               handlerFor(&LobbyLogic::pt_lc_get_online_rank_list_mj_ack_handler));
}

void LobbyLogic::pt_lc_get_miniGame_ack_handler(const Value& m) {
    if (qor::miniGameManager) {
        qor::miniGameManager->onSockConfig(m);
    }
}

void LobbyLogic::pt_lc_get_win_round_score_ack_handler(const Value& m) {
    // The ids are compared as numbers, since the session may hold a text and the message a number.
    // A failed answer or one for another account leaves the earlier figures standing.
    if (m["ret_"].toNumber() != Value(0) ||
        m["ply_guid_"].toNumber() != Value(userData["ply_guid_"]).toNumber()) {
        return;
    }
    winRoundInfo["score"] = m["score_"];
    winRoundInfo["winNum"] = m["num_"];
    winRoundInfo["maxScore"] = m["max_score_"];
    winRoundInfo["maxWinNum"] = m["max_num_"];
}

void LobbyLogic::pt_lc_get_total_game_round_ack_handler(const Value& m) {
    // The tip is considered from the 20th round on: 19 rounds do nothing.
    if (m["ret_"].toNumber() == Value(0) && num(m["total_round_"]) >= 20) {
        judgeShowAssistantTips(assistantType::AssistantOfYuLeTing, 2);
    }
}

void LobbyLogic::pt_lc_get_serverdata_by_serverid_ack_handler(const Value& m) {
    dispatchLogicEvent("MSG_Socket_pt_lc_get_serverdata_by_serverid_ack",
                       Value::record({{"ret_", m["ret_"]}, {"serverData", m["serverData"]}}));
}

void LobbyLogic::pt_lc_get_online_rank_list_mj_ack_handler(const Value& m) {
    // Answers with flag 1 go straight to their own listeners, before any check of the result, and
    // touch neither the list nor the page number.
    if (m["flag_"].toNumber() == Value(1)) {
        dispatchLogicEvent("MSG_Socket_pt_lc_get_online_rank_list_mj_ack_all", m);
        return;
    }
    if (m["ret_"].toNumber() != Value(0) || m["type_"].toNumber() != Value(4)) {
        return;
    }
    const Value rows = m["rank_data_"];
    // The first accepted page is taken over row by row. Later pages add only players not yet
    // listed, so a player who moved between pages while the list was loading does not appear
    // twice.
    if (playerList.length() == 0) {
        playerList = Value::table();
        for (std::int64_t i = 1; i <= rows.length(); ++i) {
            playerList.push(shownRow(rows[i]));
        }
    } else {
        for (std::int64_t i = 1; i <= rows.length(); ++i) {
            bool listed = false;
            // The list grows inside the outer loop, so a player repeated within the same later
            // page is found here too.
            for (std::int64_t j = 1; j <= playerList.length() && !listed; ++j) {
                listed = playerList[j]["ply_guid_"] == rows[i]["ply_guid_"];
            }
            if (!listed) {
                playerList.push(shownRow(rows[i]));
            }
        }
    }
    // The page moves on only after an accepted answer, so after a failed one the same page is
    // requested again. Listeners are told last and find the list and the page number up to date.
    lobbyPlyDataConfig["page_"] = lobbyPlyDataConfig["page_"].value().toNumber().asInteger() + 1;
    dispatchLogicEvent("MSG_Socket_pt_lc_get_online_rank_list_mj_ack", m);
}

}  // namespace moduleMarvessaLobby
