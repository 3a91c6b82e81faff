/*
 * Reads what a private-room server offers from its `ext_param_` text and builds the records that
 * open a table. The text is cut in stages: '|' between entries, ':' between key and value, then
 * ';', '=' and '-' inside a value. levelBaseBets combines this parsing with the room kinds and
 * gives a list in the form levelByBaseScore searches. On the launch side the records nest: the
 * result of createRoomParam or joinRoomParam goes into launchRecord, and that record goes into
 * loadingSceneParam.
 */
#include "moduleMarvessaLobby/logics/PrivateRoomConfig.h"

#include <array>
#include <vector>

#include "buildGlobals/config.h"
#include "moduleMarvessaLobby/logics/RoomServerParsing.h"

namespace moduleMarvessaLobby::privateRooms {
namespace {

using qor::Value;

// The values of every `ext_param_` entry under the key, in order.
std::vector<std::string> entriesOf(const Value& server, std::string_view key) {
    std::vector<std::string> out;
    if (!server.isTable()) {
        return out;
    }
    const Value ext = server["ext_param_"];
    if (!ext.isText()) {
        return out;
    }
    for (const std::string_view entry : roomServers::runs(ext.asText(), '|')) {
        const std::vector<std::string_view> parts = roomServers::runs(entry, ':');
        // The size test protects parts[1]. Only the second piece is kept, so a value that holds a
        // further ':' ends there.
        if (parts.size() > 1 && parts[0] == key) {
            out.emplace_back(parts[1]);
        }
    }
    return out;
}

// Spreads one field over the room types: base_bet=10-20-50 puts 10 into the first record, 20 into
// the second and 50 into the third, each under base_bet. A field without a value is skipped.
void addField(Value& types, std::string_view field) {
    const std::vector<std::string_view> parts = roomServers::runs(field, '=');
    if (parts.size() < 2) {
        return;
    }
    const std::string name(parts[0]);
    // These two stay text even when they look like numbers.
    const bool keepsText = name == "name" || name == "cost";
    std::int64_t column = 0;
    for (const std::string_view text : roomServers::runs(parts[1], '-')) {
        ++column;
        // Fields may list different numbers of pieces, so the list grows to the longest one. A
        // record that a shorter field does not reach simply lacks that field.
        while (types.length() < column) {
            types.push(Value::table());
        }
        Value type = types[column];
        type[name] = keepsText ? Value(text) : Value(text).toNumber();
    }
}

// An id that is not set matches no game; the test must come before the dereference.
bool matches(const std::optional<int>& setting, const Value& gameId) {
    return setting.has_value() && gameId.toNumber() == Value(*setting);
}

constexpr std::array<std::string_view, kLevelCount> kLevelIcons = {
    "1_qingtong_norm.png", "2_baiyin_norm.png", "3_huangjin_norm.png", "4_zuanshi_norm.png",
    "5_huangguan_norm.png"};
constexpr std::array<std::string_view, kLevelCount> kLevelNames = {"青铜房", "白银房", "黄金房",
                                                                   "钻石房", "皇冠房"};

// Turns a 1-based level into an array index: 5 gives 4, while 0 and 6 both give 0. This keeps the
// lookups in both arrays in bounds, provided each holds kLevelCount entries.
std::size_t levelIndex(int level) {
    return level >= 1 && level <= kLevelCount ? static_cast<std::size_t>(level - 1) : 0;
}

}  // namespace

// Columns start again at 1 for every field, so several `privateConfig` entries are merged into the
// same records instead of being appended. A server without a usable `ext_param_` gives an empty
// list.
Value parseRoomTypeConfig(const Value& server) {
    Value types = Value::table();
    for (const std::string& config : entriesOf(server, "privateConfig")) {
        for (const std::string_view field : roomServers::runs(config, ';')) {
            addField(types, field);
        }
    }
    return types;
}

Value parseRoomTimeConfig(const Value& server) {
    Value times = Value::table();
    for (const std::string& list : entriesOf(server, "privateRoomTimeList")) {
        for (const std::string_view text : roomServers::runs(list, '-')) {
            times.push(Value(text).toNumber());
        }
    }
    return times;
}

// The rule counts only for a bull game; any other game is settled before the rule is looked at.
RoomKind roomKindOf(const Value& gameId, const Value& gameRule) {
    if (!isBullGame(gameId)) {
        return RoomKind::fkjz;
    }
    return gameRule.toNumber() == Value(0) ? RoomKind::jdnn : RoomKind::kpqz;
}

int levelByBaseScore(const Value& baseBets, const Value& baseScore) {
    const Value score = baseScore.toNumber();
    for (std::int64_t i = 1; i <= baseBets.length(); ++i) {
        // The nil test keeps a score that is no number from matching a list entry that is no
        // number either. The first match wins, so equal base bets give the lowest level: with 10,
        // 20, 20 a score of 20 gives 2.
        if (!score.isNil() && baseBets[i].toNumber() == score) {
            return static_cast<int>(i);
        }
    }
    return 1;
}

Value levelBaseBets(const Value& servers, RoomKind kind) {
    Value bets = Value::table();
    for (std::int64_t i = 1; i <= servers.length(); ++i) {
        const Value server = servers[i];
        // Translates the server's own flag into the rule roomKindOf expects: 4 becomes 1, which
        // reads as `kpqz`, and anything else becomes 0, which reads as `jdnn`. For other games the
        // value has no effect.
        const Value rule = Value(server["isLaiZi"]).toNumber() == Value(4) ? 1 : 0;
        if (roomKindOf(server["game_id_"], rule) != kind) {
            continue;
        }
        const Value types = parseRoomTypeConfig(server);
        for (std::int64_t level = 1; level <= types.length(); ++level) {
            bets.push(types[level]["base_bet"]);
        }
        // The search ends at the first server of the kind, even when it offers no room types; the
        // lists of several servers are never joined.
        break;
    }
    return bets;
}

std::string levelIcon(int level) {
    return "images/SiRenPaiJu/RoomLevel/" + std::string(kLevelIcons[levelIndex(level)]);
}

std::string_view levelName(int level) {
    return kLevelNames[levelIndex(level)];
}

// This id is compared directly, while the other two go through matches because they may be unset.
bool isTexasGame(const Value& gameId) {
    return gameId.toNumber() == Value(app::DZPK_GAME_ID);
}
bool isBullGame(const Value& gameId) {
    return matches(app::DNN_GAME_ID, gameId);
}
bool isThreeCardGame(const Value& gameId) {
    return matches(app::ZJH_GAME_ID, gameId);
}

// The closing empty return is a nil Value. joinedGameModule recognises it by isText and puts its
// own fallback in place, so a new family added here reaches both functions.
Value createdGameModule(const Value& gameId) {
    if (isBullGame(gameId)) {
        return "moduleMiniNIUNIU";
    }
    if (isThreeCardGame(gameId)) {
        return "moduleZJH";
    }
    if (isTexasGame(gameId)) {
        return "moduleTexasPoker";
    }
    return {};
}

std::string joinedGameModule(const Value& gameId) {
    const Value module = createdGameModule(gameId);
    return module.isText() ? module.asText() : std::string("moduleMiniNIUNIU");
}

Value createRoomParam(const CreateRequest& request) {
    return Value::record({{"isCreateSiRenPaiJu", true},
                          {"createParm", Value::record({{"roomName_", request.roomName},
                                                        {"baseScore_", request.baseScore},
                                                        {"tableTime_", request.tableMinutes},
                                                        {"gameRule_", request.gameRule},
                                                        {"admission", request.admission},
                                                        {"initScore_", request.initScore}})}});
}

// The invite code stands beside joinParm, not inside it; only the table id is nested.
Value joinRoomParam(const Value& inviteCode, const Value& tableId) {
    return Value::record({{"isJoinSiRenPaiJu", true},
                          {"inviteCode", inviteCode},
                          {"joinParm", Value::record({{"table_id_", tableId}})}});
}

// Several values change their key on the way: `server_addr_` becomes socketIp, `server_port_`
// socketPort and maxMoney `max_money_`. The base bet comes from the caller, not from the server,
// because a created table plays for the score chosen in the request.
Value launchRecord(const Value& server, const Value& baseBet, const Value& gameModule,
                   const Value& roomParam) {
    return Value::record({{"isErrjoin", 1},
                          {"SocketConfig", Value::record({{"socketIp", server["server_addr_"]},
                                                          {"socketPort", server["server_port_"]},
                                                          {"ext_param_", server["ext_param_"]}})},
                          {"server_name", server["server_name_"]},
                          {"isLaiZi", server["isLaiZi"]},
                          {"base_bet_", baseBet},
                          {"needMoney", server["needMoney"]},
                          {"min_money_", server["min_money_"]},
                          {"max_money_", server["maxMoney"]},
                          {"gameModule", gameModule},
                          {"level", server["level"]},
                          {"room_param", roomParam}});
}

// The game id is taken from the server because the launch record does not carry it.
Value loadingSceneParam(const Value& server, const Value& record) {
    return Value::record({{"loadType", 2},
                          {"moduleName", "miniGame"},
                          {"gameId", server["game_id_"]},
                          {"socketConfigList", record}});
}

}  // namespace moduleMarvessaLobby::privateRooms
